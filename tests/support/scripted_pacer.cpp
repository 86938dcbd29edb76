/*
 * Counts each pause before running its scripted action, so the action sees that pause included.
 */
#include "tests/support/scripted_pacer.h"

namespace zukei::test {

void ScriptedPacer::wait(int ms)
{
    ++pauses_;
    total_ms_ += ms;
    InstantPacer::wait(ms);
    const auto found = actions_.find(pauses_);
    if (found != actions_.end()) {
        // The copy keeps the function alive if the action calls `reset`, which clears the map.
        const auto action = found->second;
        action();
    }
}

} // namespace zukei::test
