#pragma once

#include <cstdint>
#include <string>

namespace zukei::exerciser {

/// How a run ended badly; the supervising process reads it from the report file.
enum class FailureKind { Invariant = 3, Hang = 4, Crash = 5 };

/// Where a failure is recorded: the number of the top-level event that was running (or had
/// just run) and the kind. Crashes are caught by a sanitizer's death callback or a signal
/// handler, which write the same line with nothing but write(2).
class FailureReport {
public:
    /// Opens `path` (nothing is written when it is empty) and installs the crash handlers.
    static void install(std::uint64_t seed, const std::string& path);
    /// The top-level event that runs now; -1 between runs.
    static void set_event(std::int64_t index);
    static std::int64_t event();
    static std::uint64_t seed();
    /// Records a failure of `kind` at the current event and prints where it happened.
    static void record(FailureKind kind);
};

} // namespace zukei::exerciser
