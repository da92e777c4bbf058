#include "timer.h"
#include "application.h"

namespace kit {

TTimer::TTimer() {
    FPeer = NewTimerPeer([this] {
        // The handler may destroy this timer; copy the handler first and touch nothing after it.
        TNotifyEvent handler = FOnTimer;
        if (handler) Application.Guard([&] { handler(this); });
    });
}

TTimer::~TTimer() { FPeer->Stop(); }

void TTimer::SetInterval(std::uint32_t ms) {
    // Setting the same interval again must not restart the countdown.
    if (ms == FInterval) return;
    FInterval = ms;
    UpdateTimer();
}

void TTimer::SetEnabled(bool on) {
    if (on == FEnabled) return;
    FEnabled = on;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    FOnTimer = std::move(handler);
    UpdateTimer();
}

// A window timer with interval 0 never fires, so such a timer is simply not started.
void TTimer::UpdateTimer() {
    FPeer->Stop();
    if (FEnabled && FInterval != 0 && FOnTimer) FPeer->Start(FInterval);
}

} // namespace kit
