// Message dialogs with German captions by type, and the plain message box.
#pragma once
#include "core.h"

namespace kit {

enum class TMsgDlgType { Warning, Error, Information, Confirmation, Custom };
// Button identifiers as the system returns them.
constexpr int mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;
enum TMsgDlgButtons : unsigned { mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8 };

// The caption of a dialog of this type: "Warnung", "Fehler", "Informationen", "Bestätigen", or the
// application title for a plain (Custom) dialog. Every backend captions its dialogs through this.
std::string DialogCaption(TMsgDlgType type);

// A message dialog captioned by its type; returns the button chosen.
int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons, int defaultButton); // backend
// A plain message box with the given caption.
int MessageBoxPlain(const std::string& text, const std::string& caption, TMsgDlgType icon, unsigned buttons); // backend
// A dialog with a heading: a task dialog where the system offers one, else a classic message box
// without the heading. Returns the button chosen.
int TaskMessageDlg(const std::string& heading, const std::string& text, TMsgDlgType type, unsigned buttons,
                   int defaultButton); // backend

} // namespace kit
