#pragma once

#include "screen/animator.h"

#include <QPointer>

#include <deque>
#include <functional>
#include <map>

namespace zukei::test {

/// A frame clock that does not wait: each frame asked for comes at once, from the call that
/// started the animation, with the pending events run in every pause. A click on a movement
/// button therefore returns with its animation done, its end steps included.
class InstantClock : public FrameClock {
public:
    void call_after(int ms, QObject* context, std::function<void()> due) override;

    /// The pauses so far, and the milliseconds they would have lasted.
    int pauses() const { return pauses_; }
    int total_ms() const { return total_ms_; }

protected:
    /// Runs inside pause number `n`, before the frame that follows it.
    virtual void in_pause(int n) { (void)n; }
    void restart_count()
    {
        pauses_ = 0;
        total_ms_ = 0;
    }

private:
    struct Call {
        int ms;
        QPointer<QObject> context;
        std::function<void()> due;
    };
    std::deque<Call> calls_;
    bool running_ = false;
    int pauses_ = 0;
    int total_ms_ = 0;
};

/// An instant clock that, at the pause numbers given, runs a scripted action inside the pause,
/// as a pupil's click between two frames would run.
class ScriptedClock : public InstantClock {
public:
    /// Runs `action` inside pause number `n` (1 for the first pause after `reset`).
    void at_pause(int n, std::function<void()> action) { actions_[n] = std::move(action); }
    void reset()
    {
        restart_count();
        actions_.clear();
    }

protected:
    void in_pause(int n) override;

private:
    std::map<int, std::function<void()>> actions_;
};

} // namespace zukei::test
