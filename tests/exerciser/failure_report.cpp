#include "tests/exerciser/failure_report.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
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

/// The report file, mapped: the event that runs is stored into it as it starts, so that the
/// file names the event even when the process dies with no handler run at all (a sanitizer
/// runtime of its own, the kernel's out-of-memory killer).
struct Mapped {
    std::int64_t event;
    std::int64_t kind;
};
Mapped* mapped = nullptr;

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
    if (mapped)
        mapped->kind = std::int64_t(kind);

    char message[200];
    char* m = put_text(message, "exerciser: failure at event ");
    if (event == FailureReport::tour)
        m = put_text(m, "(the scripted visit)");
    else if (event < 0)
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
    if (!path.empty()) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0 && ::ftruncate(fd, sizeof(Mapped)) == 0) {
            void* at = ::mmap(nullptr, sizeof(Mapped), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (at != MAP_FAILED) {
                mapped = static_cast<Mapped*>(at);
                *mapped = {-1, 0};
            }
        }
        if (fd >= 0)
            ::close(fd);
    }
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
    if (mapped)
        mapped->event = index;
}

bool FailureReport::read(const std::string& path, std::int64_t& event, std::int64_t& kind)
{
    Mapped found{-1, 0};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool whole = ::read(fd, &found, sizeof found) == ssize_t(sizeof found);
    ::close(fd);
    event = found.event;
    kind = found.kind;
    return whole;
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
