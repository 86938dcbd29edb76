#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace zukei {

class FrameCosts;

/// When the next frame of an animation is due. The program's clock waits on the event loop;
/// tests put in one that does not wait, so that an animation runs without real pauses.
class FrameClock {
public:
    virtual ~FrameClock() = default;

    /// Calls `due` from the event loop once at least `ms` milliseconds have passed. A call
    /// whose `context` is destroyed before it comes is dropped.
    virtual void call_after(int ms, QObject* context, std::function<void()> due) = 0;
};

/// Waits by the monotonic clock on a precise single-shot timer: the processor sleeps between
/// frames, and a timer that fires early is armed again for the rest, so it cannot shorten the
/// pause.
class TimerClock final : public FrameClock {
public:
    void call_after(int ms, QObject* context, std::function<void()> due) override;
};

/// One animation: `frames` pictures, frame 0 first, then its end steps.
struct Animation {
    int frames = 0;
    /// Draws frame k, 0 <= k < frames.
    std::function<void(int k)> frame;
    /// Runs once after the last frame's pause: the final picture, the mode and texts after it.
    std::function<void()> end;
};

/// Runs a screen's animations as frames the event loop asks for. `start` draws frame 0 and
/// returns at once; each later frame comes at least `pause_ms` after the previous one, and the
/// end steps one pause after the last frame, so that an animation of n frames lasts n pauses.
/// Between frames the pupil's clicks, drags and resizes are handled as they come.
///
/// `cancel` drops the animation under way: no further frame is drawn and its end steps never
/// run. Destroying the animator cancels too.
class Animator : public QObject {
    Q_OBJECT

public:
    /// The pause between frames unless the viewer chooses another pace.
    static constexpr int frame_ms = 70;

    explicit Animator(FrameClock& clock, QObject* parent = nullptr);

    /// Starts `animation` unless one is running (then it is refused and false returned). An
    /// animation of no frames runs its end steps at once.
    bool start(Animation animation);
    void cancel();
    bool running() const { return running_; }
    /// Notes the time each frame takes to draw in `costs` (none by default).
    void note_costs_in(FrameCosts& costs) { costs_ = &costs; }
    /// The pause between frames, `frame_ms` at first. A change applies from the next pause
    /// on, also to an animation under way; a pause below 1 ms counts as 1.
    int pause_ms() const { return pause_ms_; }
    void set_pause_ms(int ms);

signals:
    /// An animation has been started; its first frame comes next.
    void started();
    /// An animation has run its end steps, or was cancelled.
    void finished();

private:
    void next_frame(unsigned generation);
    void schedule();

    FrameClock& clock_;
    FrameCosts* costs_ = nullptr;
    Animation animation_;
    int next_ = 0;
    bool running_ = false;
    int pause_ms_ = frame_ms;
    /// Counts the animations started, so that a frame asked for by a cancelled one is dropped.
    unsigned generation_ = 0;
};

} // namespace zukei
