#include "dialogs.h"
#include "application.h"

namespace kit {

std::string DialogCaption(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Warning: return "Warnung";
    case TMsgDlgType::Error: return "Fehler";
    case TMsgDlgType::Information: return "Informationen";
    case TMsgDlgType::Confirmation: return "Bestätigen";
    case TMsgDlgType::Custom: break;
    }
    return Application.Title;
}

} // namespace kit
