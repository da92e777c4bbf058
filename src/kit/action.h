// Actions: one command that several controls (a menu item, a button) share, with one caption and
// one enabled state.
#pragma once
#include "core.h"
#include <vector>

namespace kit {

class TAction : public TObject {
public:
    TAction() = default;
    TAction(const TAction&) = delete;
    TAction& operator=(const TAction&) = delete;
    // The bound controls must be gone by now (declare an action before the controls it serves).
    ~TAction() override;
    std::string Caption;
    std::string Hint;
    int ImageIndex = -1;
    TNotifyEvent OnExecute;

    bool Enabled() const { return FEnabled; }
    // Tells every control bound to the action.
    void SetEnabled(bool enabled);
    // Runs OnExecute unless the action is disabled; true when it ran.
    bool Execute();
    // A control bound to the action hears of its changes until it unbinds.
    void Bind(const void* client, std::function<void()> changed);
    void Unbind(const void* client);

private:
    bool FEnabled = true;
    std::vector<std::pair<const void*, std::function<void()>>> FClients;
};

} // namespace kit
