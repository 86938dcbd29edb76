#pragma once

#include <QJsonArray>
#include <QString>

#include <cstdint>
#include <deque>

namespace zukei {

/// The page's clock in milliseconds: performance.now() in the browser build, the monotonic
/// clock elsewhere. Only differences of it mean anything.
double page_time_ms();

/// What the program itself spends on the frames a window shows, for the browser build's page
/// to read (tests/web's measure prints it). Qt's own work after the window has painted (the
/// texture upload and the WebGL draws of the page, which the browser composites) is not in
/// it: the page times that itself, so the two can be told apart.
class FrameCosts {
public:
    enum class Work {
        /// An animation's frame drawn into the canvas's layers.
        Step,
        /// A dragged point's move, the figure drawn again into the layers.
        Drag,
        /// The window painted into its backing store: the canvas copied for the rectangles
        /// Qt repaints, and whatever controls changed.
        Paint,
    };

    struct Cost {
        Work work = Work::Paint;
        /// When it began, on `page_time_ms`.
        double start_ms = 0;
        double ms = 0;
        /// Of a paint: the canvas's device pixels it copied.
        std::int64_t pixels = 0;
    };

    /// The most that are kept: the oldest go first, so that a long lesson keeps a few
    /// minutes' frames and no more.
    static constexpr std::size_t kept = 4096;

    void note(const Cost& cost);
    const std::deque<Cost>& costs() const { return costs_; }

    /// Each cost as {"work": "step" | "drag" | "paint", "start": ms, "ms": ms, "pixels": n},
    /// oldest first, with `window` named in each.
    QJsonArray to_json(const QString& window) const;

    /// Times one piece of work from its construction to its end and notes it.
    class Timed {
    public:
        Timed(FrameCosts& costs, Work work) : costs_(costs), work_(work), start_(page_time_ms()) {}
        ~Timed();
        Timed(const Timed&) = delete;
        Timed& operator=(const Timed&) = delete;

        /// The pixels to note with the cost.
        std::int64_t pixels = 0;

    private:
        FrameCosts& costs_;
        Work work_;
        double start_;
    };

private:
    std::deque<Cost> costs_;
};

} // namespace zukei
