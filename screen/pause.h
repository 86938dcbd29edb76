#pragma once

namespace zukei {

/// The pacing of the animations. `pause_ms` waits while running every pending window event,
/// so that the pupil's clicks, drags and resizes are handled between frames.
///
/// The program owns one pacer; tests put in one that does not wait, so that an animation
/// runs without real 70 ms pauses.
class Pacer {
public:
    virtual ~Pacer() = default;

    /// Lasts at least `ms` milliseconds and runs the pending events; `ms` <= 0 returns at
    /// once without running any. Returns whether the program goes on: false once the
    /// program is ending, and the caller then draws nothing further.
    bool pause_ms(int ms);

    /// The program is ending: every pause returns false from now on.
    void end_program() { ending_ = true; }
    bool ending() const { return ending_; }

protected:
    virtual void wait(int ms) = 0;

private:
    bool ending_ = false;
};

/// Waits on the event loop by the monotonic clock, without polling: the processor sleeps
/// between events.
class ClockPacer final : public Pacer {
protected:
    void wait(int ms) override;
};

/// Runs the pending events once and returns without waiting.
class InstantPacer : public Pacer {
protected:
    void wait(int ms) override;
};

} // namespace zukei
