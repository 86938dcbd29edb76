// Starts each program many times and prints the median time from exec to its first paint
// and the median peak resident memory then, side by side.
//
//   startup_compare RUNS PROGRAM...
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double ms;
    long rss_kb;
};

long long monotonic_ns()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool run_once(const char* program, Sample& sample)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const long long started = monotonic_ns();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long painted = 0;
    long rss = 0;
    if (std::sscanf(text.c_str(), "first_paint_ns=%lld peak_rss_kb=%ld", &painted, &rss) != 2)
        return false;
    sample = {double(painted - started) / 1e6, rss};
    return true;
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const int programs = argc - 2;
    std::vector<std::vector<double>> times(static_cast<std::size_t>(programs));
    std::vector<std::vector<long>> memory(static_cast<std::size_t>(programs));
    // Runs alternate between the programs, so that a change in the machine's load falls on
    // all of them alike; the first round only warms the file cache.
    for (int round = 0; round <= runs; ++round) {
        for (int p = 0; p < programs; ++p) {
            Sample sample{};
            if (!run_once(argv[p + 2], sample)) {
                std::fprintf(stderr, "%s: no first paint reported\n", argv[p + 2]);
                return 1;
            }
            if (round == 0)
                continue;
            times[std::size_t(p)].push_back(sample.ms);
            memory[std::size_t(p)].push_back(sample.rss_kb);
        }
    }
    for (int p = 0; p < programs; ++p) {
        std::printf("%s first_paint_ms=%.1f peak_rss_kb=%ld runs=%d\n", argv[p + 2],
                    median(times[std::size_t(p)]), median(memory[std::size_t(p)]), runs);
    }
    return 0;
}
