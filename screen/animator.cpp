#include "screen/animator.h"

#include "window/frame_costs.h"

#include <optional>
#include <algorithm>
#include <utility>

namespace zukei {

namespace {

/// One wait of the timer clock: re-armed from the monotonic clock until `ms` have passed.
class Wait : public QObject {
public:
    Wait(int ms, QObject* context, std::function<void()> due)
        : QObject(context), ms_(ms), due_(std::move(due))
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { check(); });
        clock_.start();
        timer_.start(ms_);
    }

private:
    void check()
    {
        const qint64 left = ms_ - clock_.elapsed();
        if (left > 0) {
            timer_.start(int(left));
            return;
        }
        const std::function<void()> due = std::move(due_);
        deleteLater();
        due();
    }

    int ms_;
    std::function<void()> due_;
    QElapsedTimer clock_;
    QTimer timer_;
};

} // namespace

void TimerClock::call_after(int ms, QObject* context, std::function<void()> due)
{
    new Wait(ms, context, std::move(due));
}

Animator::Animator(FrameClock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

bool Animator::start(Animation animation)
{
    if (running_)
        return false;
    animation_ = std::move(animation);
    running_ = true;
    next_ = 0;
    ++generation_;
    emit started();
    // Unless a reaction to the start has cancelled it.
    if (running_)
        next_frame(generation_);
    return true;
}

void Animator::set_pause_ms(int ms)
{
    pause_ms_ = std::max(ms, 1);
}

void Animator::cancel()
{
    if (!running_)
        return;
    running_ = false;
    ++generation_;
    animation_ = {};
    emit finished();
}

void Animator::next_frame(unsigned generation)
{
    if (!running_ || generation != generation_)
        return;
    if (next_ < animation_.frames) {
        {
            std::optional<FrameCosts::Timed> step;
            if (costs_)
                step.emplace(*costs_, FrameCosts::Work::Step);
            animation_.frame(next_++);
        }
        // A frame may itself have ended the animation (a screen rebuilt while it drew).
        if (running_ && generation == generation_)
            schedule();
        return;
    }
    const Animation done = std::exchange(animation_, {});
    // Over before its end steps run, so that they find the screen settled and may start
    // another.
    running_ = false;
    if (done.end)
        done.end();
    emit finished();
}

void Animator::schedule()
{
    const unsigned generation = generation_;
    clock_.call_after(pause_ms_, this, [this, generation] { next_frame(generation); });
}

} // namespace zukei
