#include "translation/translation_marks.h"

#include "translation/translation_geometry.h"

#include <QCoreApplication>

#include <cmath>

namespace zukei::translation {

void draw_marks(Canvas& canvas, Layer layer, const Vertices& abc, WorldPoint p, WorldPoint q,
                int step)
{
    MeasureMarks marks(canvas, layer);
    marks.side_lengths(abc);
    const WorldPoint d = q - p;
    Vertices image = abc;
    if (step > 0) {
        for (WorldPoint& v : image)
            v = step_image(v, d, step);
        marks.side_lengths(image);
    }
    // Beside the arrow, on the side away from the triangle; the second text goes below the
    // first, as the first keeps its place.
    const WorldPoint centroid = (1.0 / 3.0) * (abc[0] + abc[1] + abc[2]);
    marks.text_beside(p, q, centroid, components_text(d), measure_ink);
    QString moved;
    if (step == 0) {
        moved = QCoreApplication::translate("zukei::Measures", "PQ＝%1")
                    .arg(length_text(std::hypot(d.x, d.y)));
    } else {
        const WorldPoint gone = image[0] - abc[0];
        moved = (step >= step_total
                     ? QCoreApplication::translate("zukei::Measures", "AA'＝BB'＝CC'＝PQ＝%1")
                     : QCoreApplication::translate("zukei::Measures", "AA'＝BB'＝CC'＝%1"))
                    .arg(length_text(std::hypot(gone.x, gone.y)));
    }
    marks.text_beside(p, q, centroid, moved, measure_ink);
}

} // namespace zukei::translation
