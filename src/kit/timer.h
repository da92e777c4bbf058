// Window timer: ticks on the UI thread between other messages.
#pragma once
#include "core.h"
#include <memory>

namespace kit {

class TTimerPeer {
public:
    virtual ~TTimerPeer() = default;
    virtual void Start(std::uint32_t intervalMs) = 0;
    virtual void Stop() = 0;
};
std::unique_ptr<TTimerPeer> NewTimerPeer(std::function<void()> onTick); // backend

class TTimer : public TObject {
public:
    TTimer();
    ~TTimer() override;
    std::uint32_t Interval() const { return FInterval; }
    bool Enabled() const { return FEnabled; }
    void SetInterval(std::uint32_t ms);
    void SetEnabled(bool on);
    void SetOnTimer(TNotifyEvent handler);

private:
    void UpdateTimer();
    std::uint32_t FInterval = 1000;
    bool FEnabled = true;
    TNotifyEvent FOnTimer;
    std::unique_ptr<TTimerPeer> FPeer;
};

} // namespace kit
