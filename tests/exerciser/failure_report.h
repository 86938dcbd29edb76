#pragma once

#include <cstdint>
#include <string>

namespace zukei::exerciser {

/// How a run ended badly; the supervising process reads it from the report file.
enum class FailureKind { Invariant = 3, Hang = 4, Crash = 5 };

/// Where a failure is recorded: the number of the top-level event that was running (or had
/// just run) and the kind (0 when the process died without saying how). Crashes are caught
/// by the address sanitizer's death callback or a signal handler.
class FailureReport {
public:
    /// Opens `path` (nothing is written when it is empty) and installs the crash handlers.
    static void install(std::uint64_t seed, const std::string& path);
    /// The number the scripted visit runs under.
    static constexpr std::int64_t tour = -2;
    /// The top-level event that runs now (or `tour`); -1 when none runs.
    static void set_event(std::int64_t index);
    static std::int64_t event();
    static std::uint64_t seed();
    /// Records a failure of `kind` at the current event and prints where it happened.
    static void record(FailureKind kind);
    /// What the report file at `path` holds; false when it holds nothing.
    static bool read(const std::string& path, std::int64_t& event, std::int64_t& kind);
};

} // namespace zukei::exerciser
