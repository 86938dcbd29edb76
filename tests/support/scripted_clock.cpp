#include "tests/support/scripted_clock.h"

#include <QCoreApplication>

namespace zukei::test {

void InstantClock::call_after(int ms, QObject* context, std::function<void()> due)
{
    calls_.push_back({ms, context, std::move(due)});
    // A frame asked for while frames run comes after them, not inside the one asking.
    if (running_)
        return;
    running_ = true;
    while (!calls_.empty()) {
        Call call = std::move(calls_.front());
        calls_.pop_front();
        ++pauses_;
        total_ms_ += call.ms;
        QCoreApplication::processEvents();
        in_pause(pauses_);
        if (call.context)
            call.due();
    }
    running_ = false;
}

void ScriptedClock::in_pause(int n)
{
    const auto found = actions_.find(n);
    if (found != actions_.end()) {
        const auto action = found->second;
        action();
    }
}

} // namespace zukei::test
