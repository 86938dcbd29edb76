#include "screen/prediction.h"

#include <QPointF>
#include <QString>

#include <cmath>

namespace zukei {

namespace {

/// Dark magenta: apart from the figure's red, the image's red or blue and the traces.
constexpr Color guess_ink{170, 0, 170};
constexpr TextStyle guess_label_style{guess_ink, 16.0};
constexpr TextStyle distance_style{guess_ink, 14.0};
/// Half the cross's width, and how far right of and below its centre the label starts, in
/// design pixels.
constexpr double cross_half = 8.0;
constexpr QPointF label_shift{8.0, 6.0};

const QString names[3] = {QStringLiteral("A'"), QStringLiteral("B'"), QStringLiteral("C'")};

/// `at` moved by `pixels` design pixels on the canvas (y downwards).
WorldPoint shifted(const Canvas& canvas, WorldPoint at, QPointF pixels)
{
    return canvas.to_world(canvas.to_pixel(at) + pixels * canvas.scale());
}

} // namespace

std::optional<WorldPoint> Prediction::guess(int index) const
{
    if (index < 0 || index >= placed_)
        return std::nullopt;
    return points_[std::size_t(index)];
}

bool Prediction::press(WorldPoint at, bool grid)
{
    if (drag_.press_ends_drag())
        return false;
    for (int i = placed_ - 1; i >= 0; --i) {
        if (drag_.grab(points_[std::size_t(i)], GuessTarget(i), at, grid))
            return true;
    }
    if (placed_ == 3)
        return false;
    WorldPoint& next = points_[std::size_t(placed_)];
    next = zukei::placed(at, grid);
    drag_.grab(next, GuessTarget(placed_), next, grid);
    ++placed_;
    return true;
}

bool Prediction::move(WorldPoint at, bool grid)
{
    return drag_.follow(at, grid);
}

void Prediction::clear()
{
    drag_.release();
    placed_ = 0;
}

std::array<std::optional<double>, 3> Prediction::distances(const Image& image) const
{
    std::array<std::optional<double>, 3> out;
    for (std::size_t i = 0; i < out.size() && int(i) < placed_; ++i) {
        const WorldPoint d = points_[i] - image[i];
        out[i] = std::hypot(d.x, d.y);
    }
    return out;
}

QString Prediction::distance_text(double distance)
{
    return tr("ずれ %1").arg(QString::number(distance, 'f', 1));
}

void Prediction::draw(Canvas& canvas, Layer layer) const
{
    const Stroke stroke{guess_ink, 3};
    for (int i = 0; i < placed_; ++i) {
        const WorldPoint at = points_[std::size_t(i)];
        canvas.line(layer, shifted(canvas, at, {-cross_half, -cross_half}),
                    shifted(canvas, at, {cross_half, cross_half}), stroke);
        canvas.line(layer, shifted(canvas, at, {-cross_half, cross_half}),
                    shifted(canvas, at, {cross_half, -cross_half}), stroke);
        canvas.text(layer, shifted(canvas, at, label_shift), names[i], guess_label_style);
    }
}

void Prediction::draw_distances(Canvas& canvas, Layer layer, const Image& image) const
{
    const auto d = distances(image);
    for (int i = 0; i < placed_; ++i) {
        const WorldPoint at = points_[std::size_t(i)];
        canvas.line(layer, at, image[std::size_t(i)], Stroke{guess_ink, 1, DashStyle::dot});
        // Under the label, where its next line would start: an empty text draws nothing and
        // tells where that is.
        const WorldPoint below =
            canvas.text(layer, shifted(canvas, at, label_shift), QString(), guess_label_style);
        canvas.text(layer, below, distance_text(*d[std::size_t(i)]), distance_style);
    }
}

std::vector<WorldPoint> Prediction::reach() const
{
    return {points_.begin(), points_.begin() + placed_};
}

} // namespace zukei
