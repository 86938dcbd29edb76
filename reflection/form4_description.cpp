// What the reflection screen tells a screen reader about its canvas.

#include "canvas_accessible.h"
#include "form4.h"
#include "mirror_geometry.h"

namespace zukei {

QString Form4::canvas_name() const
{
    return QStringLiteral("対称移動の図");
}

QString Form4::canvas_description() const
{
    QString text = QStringLiteral("三角形ABC：%1、%2、%3。対称の軸：2点%4と%5を通る直線。")
                       .arg(spoken_point(QStringLiteral("A"), point_a),
                            spoken_point(QStringLiteral("B"), point_b),
                            spoken_point(QStringLiteral("C"), point_c),
                            spoken_point(QString(), axis_p1), spoken_point(QString(), axis_p2));
    if (mode != ReflectionMode::Reflected)
        return text;
    if (animating())
        return text + QStringLiteral("三角形ABCが軸で裏返されているところ。");
    const auto mirrored = [this](WorldPoint p) {
        return reflection::mirror_point(p, axis_p1, axis_p2);
    };
    return text + QStringLiteral("対称移動した三角形A'B'C'：%1、%2、%3。")
                      .arg(spoken_point(QStringLiteral("A'"), mirrored(point_a)),
                           spoken_point(QStringLiteral("B'"), mirrored(point_b)),
                           spoken_point(QStringLiteral("C'"), mirrored(point_c)));
}

} // namespace zukei
