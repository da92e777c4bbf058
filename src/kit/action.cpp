#include "action.h"
#include <algorithm>

namespace kit {

TAction::~TAction() = default;

void TAction::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    for (const auto& [client, changed] : std::vector(FClients)) changed();
}

bool TAction::Execute() {
    if (!FEnabled || !OnExecute) return false;
    OnExecute(this);
    return true;
}

void TAction::Bind(const void* client, std::function<void()> changed) {
    Unbind(client);
    FClients.emplace_back(client, std::move(changed));
}

void TAction::Unbind(const void* client) {
    FClients.erase(
        std::remove_if(FClients.begin(), FClients.end(), [&](const auto& c) { return c.first == client; }),
        FClients.end());
}

} // namespace kit
