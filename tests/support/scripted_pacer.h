#pragma once

#include "screen/pause.h"

#include <functional>
#include <map>

namespace zukei::test {

/// A pacer that does not wait. It counts its pauses and, at the pause numbers given, runs a
/// scripted action inside the pause, as a pupil's click during an animation would run.
class ScriptedPacer : public InstantPacer {
public:
    /// Runs `action` inside pause number `n` (1 for the first pause after the script is
    /// set up with `reset`).
    void at_pause(int n, std::function<void()> action) { actions_[n] = std::move(action); }
    int pauses() const { return pauses_; }
    int total_ms() const { return total_ms_; }
    void reset()
    {
        pauses_ = 0;
        total_ms_ = 0;
        actions_.clear();
    }

protected:
    void wait(int ms) override;

private:
    int pauses_ = 0;
    int total_ms_ = 0;
    std::map<int, std::function<void()>> actions_;
};

} // namespace zukei::test
