// TFrmCal: the calendar window. Its marks are built from the three event files when it is created.
#pragma once
#include "../kit/form.h"
#include "../kit/events.h"

namespace quindle {

using kit::TEventList;
using kit::TEventMark;
using kit::TEventShape;

class TFrmCal : public kit::TForm {
public:
    TFrmCal();
    ~TFrmCal() override;
    void FormCreate(kit::TObject* Sender);
    TEventList Events;

private:
    void LoadEventFile(const std::string& FileName, const std::string& Section, TEventShape Shape,
                       kit::TColor FontColor, kit::TColor Color, bool Yearly);
};

extern TFrmCal* FrmCal; // while a calendar window is open

} // namespace quindle
