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
    QString text = tr("三角形ABC：%1。対称の軸：2点%2と%3を通る直線。")
                       .arg(spoken_triangle(point_a_, point_b_, point_c_),
                            spoken_point(QString(), axis_p1_), spoken_point(QString(), axis_p2_));
    if (mode_ != ReflectionMode::Reflected)
        return text;
    if (animating())
        return text + tr("三角形ABCが軸で裏返されているところ。");
    const auto mirrored = [this](WorldPoint p) {
        return reflection::mirror_point(p, axis_p1_, axis_p2_);
    };
    return text + tr("対称移動した三角形A'B'C'：%1。")
                      .arg(spoken_image(point_a_, point_b_, point_c_, mirrored));
}

} // namespace zukei
