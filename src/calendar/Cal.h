// TFrmCal: the calendar window. Its marks are built from the three event files when it is created.
#pragma once
#include "../kit/events.h"
#include "../kit/form.h"
#include "../kit/menu.h"
#include "../kit/planner.h"
#include <chrono>

namespace quindle {

using kit::TEventList;
using kit::TEventMark;
using kit::TEventShape;

class TFrmCal : public kit::TForm {
public:
    TFrmCal();
    ~TFrmCal() override;

    kit::TPlannerCalendarGroup Cal{this};
    TEventList& Events = Cal.Events;
    kit::TPopupMenu MnuCal;
    kit::TMenuItem* MnuCopyDate = nullptr;
    kit::TMenuItem* MnuCopyDateCustom = nullptr;
    kit::TMenuItem* MnuCopyDateShort = nullptr;
    kit::TMenuItem* MnuCopyDateLong = nullptr;
    kit::TMenuItem* MnuCopyDateISO = nullptr;
    kit::TMenuItem* MnuGotoToday = nullptr;
    kit::TMenuItem* MnuCountDays = nullptr;

    void FormCreate(kit::TObject* Sender);
    void FormShow(kit::TObject* Sender);
    void MnuCalPopup(kit::TObject* Sender);
    void MnuCopyDateLongClick(kit::TObject* Sender);
    void MnuGotoTodayClick(kit::TObject* Sender);

private:
    void GotoDate(std::chrono::sys_days Date);
    bool CalKeyDown(int key, kit::TShiftState shift);
    void LoadEventFile(const std::string& FileName, const std::string& Section, TEventShape Shape,
                       kit::TColor FontColor, kit::TColor Color, bool Yearly);
};

extern TFrmCal* FrmCal; // while a calendar window is open

} // namespace quindle
