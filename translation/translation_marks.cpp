/*
 * Writes the measurements of a translation onto one canvas layer. The image triangle is computed
 * first, then the points that labels should keep clear of are registered, and the texts follow:
 * side lengths, the arrow's components, and one length text. At step 0 that last text is the
 * arrow's own length and drawing ends there; later steps show how far the vertices have moved
 * instead.
 */
#include "translation/translation_marks.h"

#include "translation/translation_geometry.h"

#include <QCoreApplication>

#include <cmath>

namespace zukei::translation {

void draw_marks(Canvas& canvas, Layer layer, const Vertices& abc, WorldPoint p, WorldPoint q,
                int step)
{
    MeasureMarks marks(canvas, layer);
    const WorldPoint d = q - p;
    Vertices image = abc;
    for (WorldPoint& v : image)
        v = step_image(v, d, step);
    for (const WorldPoint& at : {abc[0], abc[1], abc[2], p, q})
        marks.avoid_label(at);
    if (step > 0) {
        for (const WorldPoint& at : image)
            marks.avoid_label(at);
    }
    marks.side_lengths(abc);
    if (step > 0)
        marks.side_lengths(image);
    // The components beside the arrow, on the side away from the triangle, its length on the
    // other side.
    const WorldPoint centroid = (1.0 / 3.0) * (abc[0] + abc[1] + abc[2]);
    const WorldPoint middle = midpoint(p, q);
    marks.text_beside(p, q, centroid, components_text(d), measure_ink);
    // `middle + (middle - centroid)` mirrors the centroid through the arrow's middle, which puts
    // the length on the opposite side from the components. A centroid (0, 0) and middle (4, 1)
    // give (8, 2).
    if (step == 0) {
        marks.text_beside(p, q, middle + (middle - centroid),
                          QCoreApplication::translate("zukei::Measures", "PQ＝%1")
                              .arg(length_text(std::hypot(d.x, d.y))),
                          measure_ink);
        return;
    }
    // Every vertex moves by the same vector, so A alone gives the distance. For d = (3, 4), step
    // 15 gives 2.5 and step 30 gives 5, the full PQ.
    const WorldPoint gone = image[0] - abc[0];
    const QString moved =
        (step >= step_total
             ? QCoreApplication::translate("zukei::Measures", "AA'＝BB'＝CC'＝PQ＝%1")
             : QCoreApplication::translate("zukei::Measures", "AA'＝BB'＝CC'＝%1"))
            .arg(length_text(std::hypot(gone.x, gone.y)));
    // Beside the guide line farthest from the arrow, away from the triangle, where the
    // arrow's texts leave room.
    std::size_t farthest = 0;
    double distance = -1.0;
    for (std::size_t i = 0; i < abc.size(); ++i) {
        const WorldPoint from_p = abc[i] - p;
        // This is the distance from line PQ times the length of `d`, a factor common to all three
        // vertices, so comparing needs no division. With d = (4, 0), p at the origin and heights
        // 1, -3 and 2, the values are 4, 12 and 8, and B is chosen. Ties keep the earlier vertex,
        // so p = q gives A.
        const double cross = std::abs(d.x * from_p.y - d.y * from_p.x);
        if (cross > distance) {
            distance = cross;
            farthest = i;
        }
    }
    marks.text_beside(abc[farthest], image[farthest], centroid, moved, measure_ink);
}

} // namespace zukei::translation
