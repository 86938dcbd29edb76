/*
 * Scoped timers read one clock at both ends of a piece of work and put the difference in a bounded
 * queue, which becomes JSON on request.
 */
#include "window/frame_costs.h"

#include <QJsonObject>

#include <chrono>

#ifdef Q_OS_WASM
#include <emscripten.h>
#endif

namespace zukei {

double page_time_ms()
{
#ifdef Q_OS_WASM
    return emscripten_get_now();
#else
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
#endif
}

void FrameCosts::note(const Cost& cost)
{
    // Dropping one before adding one keeps the size at most `kept`: the 4097th cost pushes out the
    // first.
    if (costs_.size() == kept)
        costs_.pop_front();
    costs_.push_back(cost);
}

QJsonArray FrameCosts::to_json(const QString& window) const
{
    QJsonArray out;
    for (const Cost& c : costs_) {
        const char* work = c.work == Work::Step ? "step" : c.work == Work::Drag ? "drag" : "paint";
        out.append(QJsonObject{{QStringLiteral("window"), window},
                               {QStringLiteral("work"), QLatin1String(work)},
                               {QStringLiteral("start"), c.start_ms},
                               {QStringLiteral("ms"), c.ms},
                               {QStringLiteral("pixels"), qint64(c.pixels)}});
    }
    return out;
}

FrameCosts::Timed::~Timed()
{
    const double end = page_time_ms();
    // Costs are queued as they end, so of two nested timers the inner comes first, though it
    // started later.
    costs_.note({work_, start_, end - start_, pixels});
}

} // namespace zukei
