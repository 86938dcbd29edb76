// What the rotation screen tells a screen reader about its canvas.

#include "rotation/angle_text.h"
#include "rotation/form3.h"
#include "rotation/rotation_geometry.h"
#include "screen/spoken.h"

#include <QLineEdit>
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
    QString text = tr("三角形ABC：%1。回転の中心%2。")
                       .arg(spoken_triangle(point_a_, point_b_, point_c_),
                            spoken_point(QStringLiteral("O"), point_o_));
    const auto image = [this](double t) {
        return spoken_image(point_a_, point_b_, point_c_, [this, t](WorldPoint p) {
            return rotation::turned_point(p, point_o_, t);
        });
    };
    const QString angle = spoken_degrees(rotation_angle_ * 180.0 / std::numbers::pi);
    if (animating())
        return text + tr("三角形ABCが点Oを中心に%1度回転しているところ。").arg(angle);
    switch (mode_) {
    case RotationMode::Editing:
        text += tr("回転する角度：%1度。").arg(spoken_degrees(angle_degrees(ui_.Text1->text())));
        break;
    case RotationMode::Rotating:
        text += tr("%1度の回転の途中（%2/30）の三角形A'B'C'：%3。")
                    .arg(angle)
                    .arg(step_count_)
                    .arg(image(current_angle_));
        break;
    case RotationMode::Rotated:
        text += tr("%1度回転した三角形A'B'C'：%2。").arg(angle, image(rotation_angle_));
        break;
    }
    return text;
}

} // namespace zukei
