// The exerciser: the whole program, driven in this process on Qt's offscreen platform by a
// seeded stream of random input (clicks, drags with any buttons, keys, angle texts, resizes,
// closes, and all of it again nested inside the pauses of running animations), with the
// screens' invariants checked after every top-level event.
//
//   zukei_exerciser [--seed N] [--events M] [--depth D] [--hang-seconds S] [--tour] [--trace]
//                   [--in-process] [--no-shrink]
//
// By default the run happens in a child process, so that a crash, a sanitizer report or a
// hang is caught like an invariant failure; after a failure the parent replays prefixes of the
// same seed to find the shortest one that still fails, and prints the command that replays it.
// The environment variables ZUKEI_EXERCISER_SEED and ZUKEI_EXERCISER_EVENTS stand in for
// --seed and --events.

#include "tests/exerciser/failure_report.h"
#include "tests/exerciser/session.h"
#include "app/shell.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zukei::exerciser;

namespace {

void usage()
{
    std::fprintf(stderr, "usage: zukei_exerciser [--seed N] [--events M] [--depth D] "
                         "[--hang-seconds S] [--tour] [--trace] [--in-process] [--no-shrink] "
                         "[--real-pace N] [--response-limit-ms MS] [--rss-growth PERCENT]\n");
}

std::optional<long long> number(const char* text)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (!text[0] || *end || value < 0)
        return std::nullopt;
    return value;
}

std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    if (const char* seed = std::getenv("ZUKEI_EXERCISER_SEED"))
        options.seed = std::strtoull(seed, nullptr, 10);
    if (const char* events = std::getenv("ZUKEI_EXERCISER_EVENTS"))
        options.events = std::strtoll(events, nullptr, 10);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::optional<long long> {
            if (i + 1 >= argc)
                return std::nullopt;
            return number(argv[++i]);
        };
        if (arg == "--seed") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            options.seed = std::uint64_t(*v);
        } else if (arg == "--events") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            options.events = *v;
        } else if (arg == "--depth") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            options.depth = int(*v);
        } else if (arg == "--hang-seconds") {
            const auto v = value();
            if (!v || *v < 1)
                return std::nullopt;
            options.hang_seconds = int(*v);
        } else if (arg == "--report") {
            if (i + 1 >= argc)
                return std::nullopt;
            options.report = argv[++i];
        } else if (arg == "--tour") {
            options.tour = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--in-process") {
            options.in_process = true;
        } else if (arg == "--real-pace" || arg == "--response-limit-ms" || arg == "--rss-growth") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            if (arg == "--real-pace")
                options.real_pace_events = *v;
            else if (arg == "--response-limit-ms")
                options.response_limit_ms = *v;
            else
                options.rss_growth_percent = *v;
        } else if (arg == "--no-shrink") {
            options.shrink = false;
        } else {
            return std::nullopt;
        }
    }
    // The growth is counted from after the scripted visit, which runs every command once:
    // without it, what Qt loads once for the process on the first print or the first help
    // window would count as growth.
    if (options.rss_growth_percent >= 0 && !options.tour) {
        std::fprintf(stderr, "exerciser: --rss-growth needs --tour\n");
        return std::nullopt;
    }
    return options;
}

int run_in_process(const Options& options, int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    FailureReport::install(options.seed, options.report);
    QApplication app(argc, argv);
    zukei::prepare_application();
    return run_session(options);
}

/// What one child run found.
struct Outcome {
    bool failed = false;
    std::int64_t event = -1; ///< the top-level event it failed at, -1 when unknown
    std::string how;
};

/// The options of pacing and limits a run was given, as their flags, for a child run and for
/// the command that replays a failure.
std::vector<std::string> limit_flags(const Options& options)
{
    std::vector<std::string> flags;
    for (const auto& [flag, value] : {std::pair{"--real-pace", options.real_pace_events},
                                      std::pair{"--response-limit-ms", options.response_limit_ms},
                                      std::pair{"--rss-growth", options.rss_growth_percent}}) {
        if (value >= 0) {
            flags.push_back(flag);
            flags.push_back(std::to_string(value));
        }
    }
    return flags;
}

Outcome run_child(const Options& options, std::int64_t events, bool quiet)
{
    char report[] = "/tmp/zukei-exerciser-XXXXXX";
    const int fd = ::mkstemp(report);
    if (fd >= 0)
        ::close(fd);

    std::vector<std::string> args{"zukei_exerciser", "--in-process",
                                  "--seed",          std::to_string(options.seed),
                                  "--events",        std::to_string(events),
                                  "--depth",         std::to_string(options.depth),
                                  "--hang-seconds",  std::to_string(options.hang_seconds),
                                  "--report",        report};
    if (options.tour)
        args.push_back("--tour");
    for (std::string& flag : limit_flags(options))
        args.push_back(std::move(flag));
    if (options.trace && !quiet)
        args.push_back("--trace");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (quiet) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execv("/proc/self/exe", argv.data());
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);

    Outcome outcome;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        ::unlink(report);
        return outcome;
    }
    outcome.failed = true;
    if (WIFSIGNALED(status))
        outcome.how = "killed by signal " + std::to_string(WTERMSIG(status));
    else
        outcome.how = "exit status " + std::to_string(WEXITSTATUS(status));
    std::int64_t event = -1;
    std::int64_t kind = 0;
    if (FailureReport::read(report, event, kind)) {
        outcome.event = event;
        outcome.how += kind == int(FailureKind::Invariant) ? " (invariant)"
                       : kind == int(FailureKind::Hang)    ? " (hang)"
                                                           : " (crash or sanitizer report)";
    }
    ::unlink(report);
    return outcome;
}

int supervise(const Options& options, const char* self)
{
    const Outcome first = run_child(options, options.events, false);
    if (!first.failed)
        return 0;
    std::fprintf(stderr, "exerciser: seed %llu failed: %s, at event %lld\n",
                 static_cast<unsigned long long>(options.seed), first.how.c_str(),
                 static_cast<long long>(first.event));
    // A failure in the scripted visit needs no random event at all.
    std::int64_t shortest = first.event == FailureReport::tour ? 0
                            : first.event >= 0                 ? first.event + 1
                                                               : options.events;
    if (options.shrink && shortest > 0) {
        // The shortest prefix of the same stream that still fails. A failure seen only at the
        // end of a run (a leak) has no event; then every prefix is a candidate.
        std::fprintf(stderr, "exerciser: replaying prefixes to find the shortest failing one\n");
        if (!run_child(options, shortest, true).failed) {
            std::fprintf(stderr,
                         "exerciser: the prefix of %lld events did not fail again; the "
                         "failure needs the whole run\n",
                         static_cast<long long>(shortest));
            shortest = options.events;
        } else {
            std::int64_t passes = 0;
            while (shortest - passes > 1) {
                const std::int64_t middle = passes + (shortest - passes) / 2;
                if (run_child(options, middle, true).failed)
                    shortest = middle;
                else
                    passes = middle;
            }
        }
    }
    std::string limits;
    for (const std::string& flag : limit_flags(options))
        limits += ' ' + flag;
    std::fprintf(stderr,
                 "exerciser: shortest failing prefix: %lld events of seed %llu\n"
                 "  replay: %s --seed %llu --events %lld --depth %d%s%s --trace --in-process\n",
                 static_cast<long long>(shortest), static_cast<unsigned long long>(options.seed),
                 self, static_cast<unsigned long long>(options.seed),
                 static_cast<long long>(shortest), options.depth, options.tour ? " --tour" : "",
                 limits.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = parse(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    if (options->in_process)
        return run_in_process(*options, argc, argv);
    return supervise(*options, argv[0]);
}
