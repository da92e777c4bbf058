// Lets one copy run per Windows session: a second copy ends at once, silently, with exit code 0.
#pragma once
#include "../kit/system.h"
#include <memory>

namespace quindle {

class TSingleInstance : public kit::TObject {
public:
    // Raises kit::EProcessExit(0) when a copy already runs, so the half-built main form unwinds
    // and its tray icon goes with it.
    explicit TSingleInstance(kit::TObject* AOwner);
    ~TSingleInstance() override;

private:
    std::unique_ptr<kit::TNamedMutexPeer> hMutex;
};

} // namespace quindle
