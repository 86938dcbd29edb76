#include "rotation/rotation_marks.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zukei::rotation {

namespace {

/// The arc of the angle is drawn this far from O, or closer on a short OA.
constexpr double angle_radius = 2.0;

} // namespace

QString angle_measure_text(double turned)
{
    return QCoreApplication::translate("zukei::Measures", "∠AOA'＝%1°")
        .arg(short_number_text(std::abs(turned) * 180.0 / std::numbers::pi));
}

void draw_marks(Canvas& canvas, Layer layer, const Vertices& abc, WorldPoint o,
                const Vertices* image, double turned)
{
    MeasureMarks marks(canvas, layer);
    for (const WorldPoint& at : abc)
        marks.avoid_label(at);
    if (image) {
        for (const WorldPoint& at : *image)
            marks.avoid_label(at);
    }
    marks.side_lengths(abc);
    if (!image)
        return;
    marks.side_lengths(*image);
    const WorldPoint oa = abc[0] - o;
    const double radius = std::min(angle_radius, 0.5 * std::hypot(oa.x, oa.y));
    marks.angle(o, abc[0], turned, radius, angle_measure_text(turned));
    for (std::size_t i = 0; i < abc.size(); ++i) {
        const WorldPoint from = abc[i] - o;
        const WorldPoint to = (*image)[i] - o;
        // Each radius's length on its side away from the other radius.
        marks.text_beside(o, abc[i], (*image)[i], length_text(std::hypot(from.x, from.y)),
                          measure_ink);
        marks.text_beside(o, (*image)[i], abc[i], length_text(std::hypot(to.x, to.y)), measure_ink);
    }
}

} // namespace zukei::rotation
