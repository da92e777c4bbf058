// TFrmCal: the calendar window. Its marks are read from the event files when it is created.
#pragma once
#include "../kit/form.h"
#include "../kit/menu.h"
#include "../kit/planner.h"
#include "../settings/settings.h"
#include "../ui/copy_date_menu.h"
#include <chrono>
#include <memory>

namespace quindle {

using kit::TEventList;
using kit::TEventMark;
using kit::TEventShape;

class TEventFilesRead;

class TFrmCal : public kit::TForm {
public:
    // With the event files as they were read a moment ago, if they still stand; else read now.
    explicit TFrmCal(std::shared_ptr<const TEventFilesRead> read = nullptr);
    ~TFrmCal() override;

    kit::TPlannerCalendarGroup Cal{this};
    TEventList& Events = Cal.Events;
    kit::TPopupMenu MnuCal;

private:
    void FormCreate(std::shared_ptr<const TEventFilesRead> read);
    void FormShow(kit::TObject* Sender);
    void MnuCalPopup(kit::TObject* Sender);
    void MnuGotoTodayClick(kit::TObject* Sender);
    bool CalKeyDown(int key, kit::TShiftState shift);

    TCopyDateMenu FCopyDate{MnuCal.Items, TDateSeparator::Locale};
    kit::TMenuItem* MnuGotoToday = nullptr;
    kit::TMenuItem* MnuCountDays = nullptr;
};

extern TFrmCal* FrmCal; // while a calendar window is open

// Opens the calendar window modally with the size and state it had last, and the week numbers
// as set; when it closes, its size and state go back into the settings.
// read: the event files as they were read a moment ago, or nothing.
void ShowCalendar(TSettings& settings, std::shared_ptr<const TEventFilesRead> read = nullptr);

} // namespace quindle
