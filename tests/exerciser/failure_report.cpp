#include "failure_report.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUKEI_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZUKEI_ASAN 1
#endif

#ifdef ZUKEI_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace zukei::exerciser {

namespace {

std::atomic<std::int64_t> current_event{-1};
std::atomic<bool> recorded{false};
std::uint64_t run_seed = 0;
int report_fd = -1;

/// Decimal digits of `value` into `out`, which holds at least 21 characters; returns the end.
char* put_number(char* out, std::uint64_t value)
{
    char digits[21];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

char* put_text(char* out, const char* text)
{
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
}

/// Only async-signal-safe calls: it also runs from a crash.
void write_record(FailureKind kind)
{
    if (recorded.exchange(true))
        return;
    const std::int64_t event = current_event.load();
    char line[160];
    char* end = line;
    // The report file: "<event> <kind>"; the event is -1 when no event was running.
    if (event < 0)
        end = put_text(end, "-1");
    else
        end = put_number(end, std::uint64_t(event));
    end = put_text(end, " ");
    end = put_number(end, std::uint64_t(kind));
    end = put_text(end, "\n");
    if (report_fd >= 0) {
        [[maybe_unused]] const auto ignored = ::write(report_fd, line, std::size_t(end - line));
    }

    char message[200];
    char* m = put_text(message, "exerciser: failure at event ");
    if (event < 0)
        m = put_text(m, "(none running)");
    else
        m = put_number(m, std::uint64_t(event));
    m = put_text(m, " of seed ");
    m = put_number(m, run_seed);
    m = put_text(m, "\n");
    [[maybe_unused]] const auto ignored = ::write(2, message, std::size_t(m - message));
}

#ifdef ZUKEI_ASAN
void on_death()
{
    write_record(FailureKind::Crash);
}
#endif

void on_signal(int signal)
{
    write_record(FailureKind::Crash);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void FailureReport::install(std::uint64_t seed, const std::string& path)
{
    run_seed = seed;
    if (!path.empty())
        report_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
#ifdef ZUKEI_ASAN
    // The sanitizers report memory errors and undefined behaviour and then die through here.
    __sanitizer_set_death_callback(on_death);
#else
    std::signal(SIGSEGV, on_signal);
    std::signal(SIGBUS, on_signal);
    std::signal(SIGFPE, on_signal);
    std::signal(SIGILL, on_signal);
#endif
    // Aborts (qFatal, a failed assertion) are not a sanitizer's business.
    std::signal(SIGABRT, on_signal);
}

void FailureReport::set_event(std::int64_t index)
{
    current_event.store(index);
}

std::int64_t FailureReport::event()
{
    return current_event.load();
}

std::uint64_t FailureReport::seed()
{
    return run_seed;
}

void FailureReport::record(FailureKind kind)
{
    write_record(kind);
}

} // namespace zukei::exerciser
