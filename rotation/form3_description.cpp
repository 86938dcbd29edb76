// What the rotation screen tells a screen reader about its canvas.

#include "rotation/angle_text.h"
#include "rotation/form3.h"
#include "rotation/rotation_geometry.h"
#include "screen/spoken.h"

#include <cmath>
#include <numbers>

namespace zukei {

namespace {

/// Degrees to three decimals at most: "45", "7.5".
QString spoken_degrees(double degrees)
{
    return plain_decimal(std::round(degrees * 1000.0) / 1000.0);
}

} // namespace

QString Form3::canvas_name() const
{
    return tr("回転移動の図");
}

QString Form3::canvas_description() const
{
    const RotationScene& s = scene_;
    QString text = tr("三角形ABC：%1。回転の中心%2。")
                       .arg(spoken_triangle(s.point_a(), s.point_b(), s.point_c()),
                            spoken_point(QStringLiteral("O"), s.point_o()));
    const auto image = [&s](double t) {
        return spoken_image(s.point_a(), s.point_b(), s.point_c(),
                            [&s, t](WorldPoint p) { return s.turned_image(p, t); });
    };
    const QString angle = spoken_degrees(s.rotation_angle() * 180.0 / std::numbers::pi);
    // Which way the figure turns is said once the viewer has asked for it, or for a clockwise
    // turn; the plain texts stay as they were for the counter-clockwise turn.
    const bool said = s.turn_display() || s.turning_clockwise();
    const QString way = s.turning_clockwise() ? tr("時計回りに") : tr("反時計回りに");
    if (animating()) {
        if (said)
            return text + tr("三角形ABCが点Oを中心に%1%2度回転しているところ。").arg(way, angle);
        return text + tr("三角形ABCが点Oを中心に%1度回転しているところ。").arg(angle);
    }
    switch (s.mode()) {
    case RotationMode::Editing:
        text += tr("回転する角度：%1度。").arg(spoken_degrees(angle_degrees(s.angle_text())));
        if (s.turn_display() || s.clockwise())
            text += s.clockwise() ? tr("時計回りに回転します。") : tr("反時計回りに回転します。");
        break;
    case RotationMode::Rotating:
        if (said) {
            text += tr("%1%2度の回転の途中（%3/30）の三角形A'B'C'：%4。")
                        .arg(way, angle)
                        .arg(s.step_count())
                        .arg(image(s.current_angle()));
            break;
        }
        text += tr("%1度の回転の途中（%2/30）の三角形A'B'C'：%3。")
                    .arg(angle)
                    .arg(s.step_count())
                    .arg(image(s.current_angle()));
        break;
    case RotationMode::Rotated:
        if (said) {
            text +=
                tr("%1%2度回転した三角形A'B'C'：%3。").arg(way, angle, image(s.rotation_angle()));
            break;
        }
        text += tr("%1度回転した三角形A'B'C'：%2。").arg(angle, image(s.rotation_angle()));
        break;
    }
    return text;
}

} // namespace zukei
