#pragma once

#include <cstdint>
#include <string>

namespace zukei::exerciser {

struct Options {
    std::uint64_t seed = 1;
    /// Top-level events of random input.
    std::int64_t events = 20000;
    /// How deep events may nest inside the pauses of animations that nested events started.
    int depth = 3;
    /// A top-level event that runs longer than this, nested events included, is a hang.
    int hang_seconds = 60;
    /// A scripted visit of every screen before the random events.
    bool tour = false;
    /// Prints every action as it is sent.
    bool trace = false;
    /// Runs in this process, instead of supervising a child process that does.
    bool in_process = false;
    bool shrink = true;
    /// The first this many events run on the real 70 ms clock, as the program's pauses do.
    std::int64_t real_pace_events = 0;
    /// The longest the program may keep away from its event loop (an event's handlers up to
    /// their first pause, a pause to the next), in ms; 0 for no limit.
    std::int64_t response_limit_ms = 0;
    /// After the scripted visit (which this needs) and the first thousand events, the
    /// resident memory may grow by at most this many per cent over the rest; negative for no
    /// limit.
    std::int64_t rss_growth_percent = -1;
    std::string report;
};

/// Runs the program in this process on the running QApplication and drives it as `options`
/// say, checking the invariants after every top-level event. Returns 0 when everything held,
/// otherwise the number of the FailureKind; the failure has been printed.
int run_session(const Options& options);

} // namespace zukei::exerciser
