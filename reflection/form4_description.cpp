// What the reflection screen tells a screen reader about its canvas.

#include "reflection/form4.h"
#include "reflection/mirror_geometry.h"
#include "screen/spoken.h"

namespace zukei {

QString Form4::canvas_name() const
{
    return tr("対称移動の図");
}

QString Form4::canvas_description() const
{
    const ReflectionScene& s = scene_;
    QString text =
        tr("三角形ABC：%1。対称の軸：2点%2と%3を通る直線。")
            .arg(spoken_triangle(s.point_a(), s.point_b(), s.point_c()),
                 spoken_point(QString(), s.axis_p1()), spoken_point(QString(), s.axis_p2()));
    // The mode becomes Reflected before the first frame, so the animation needs its own check
    // below.
    if (s.mode() != ReflectionMode::Reflected)
        return text;
    if (animating())
        return text + tr("三角形ABCが軸で裏返されているところ。");
    // Computed from the stored points, so it gives the mirror place even after the pointer has
    // turned the drawn image elsewhere: with the axis on x = 0, A (-4, 7) gives A' (4, 7).
    const auto mirrored = [&s](WorldPoint p) {
        return reflection::mirror_point(p, s.axis_p1(), s.axis_p2());
    };
    return text + tr("対称移動した三角形A'B'C'：%1。")
                      .arg(spoken_image(s.point_a(), s.point_b(), s.point_c(), mirrored));
}

} // namespace zukei
