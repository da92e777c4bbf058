// Message dialogs with German captions by type, and the plain message box. Their captions come
// from DialogCaption (application.h).
#pragma once
#include "core.h"

namespace kit {

enum class TMsgDlgType { Warning, Error, Information, Confirmation, Custom };
// Button identifiers as the system returns them.
constexpr int mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;
enum TMsgDlgButtons : unsigned { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8 };

// A failure that the program words itself: the exception boundary shows it in a message dialog
// of its type, its text as it stands (an error under "Fehler"; a plain one under the title, without
// icon), where any other failure gets the default error display.
class EReport : public Exception {
public:
    EReport(const std::string& text, TMsgDlgType type) : Exception(text), Type(type) {}
    TMsgDlgType Type;
};

// A message dialog captioned by its type; returns the button chosen.
int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons, int defaultButton); // backend
// A plain message box with the given caption.
int MessageBoxPlain(const std::string& text, const std::string& caption, TMsgDlgType icon,
                    unsigned buttons); // backend
// A dialog with a heading: a task dialog where the system offers one, else a classic message box
// without the heading. Returns the button chosen.
int TaskMessageDlg(const std::string& heading, const std::string& text, TMsgDlgType type, unsigned buttons,
                   int defaultButton); // backend

} // namespace kit
