// Runs a function when the scope ends, however it ends: restoring state on the way out, also when
// an exception passes.
#pragma once
#include <utility>

namespace kit {

template <class F> class [[nodiscard]] TScopeExit {
public:
    explicit TScopeExit(F f) : FOnExit(std::move(f)) {}
    ~TScopeExit() { FOnExit(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    F FOnExit;
};

template <class F> TScopeExit<F> ScopeExit(F f) { return TScopeExit<F>(std::move(f)); }

} // namespace kit
