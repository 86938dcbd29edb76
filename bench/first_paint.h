#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace zukei::bench {

/// Watches for the first paint of a top-level window titled `title`. When that paint has
/// been delivered it prints the monotonic clock and the peak resident memory, and ends the
/// program. The launcher reads the clock against the moment it started the process.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QString title) : title_(std::move(title)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && widget->windowTitle() == title_) {
                seen_ = true;
                // Runs once the whole paint of the window, children included, is done.
                QTimer::singleShot(0, [] { report(); });
            }
        }
        return false;
    }

private:
    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("first_paint_ns=%lld peak_rss_kb=%ld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    QString title_;
    bool seen_ = false;
};

} // namespace zukei::bench
