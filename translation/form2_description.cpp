// What the translation screen tells a screen reader about its canvas.

#include "spoken.h"
#include "form2.h"
#include "translation_geometry.h"

namespace zukei {

QString Form2::canvas_name() const
{
    return QStringLiteral("平行移動の図");
}

QString Form2::canvas_description() const
{
    QString text = QStringLiteral("三角形ABC：%1。矢印PQ：%2、%3。")
                       .arg(spoken_triangle(point_a, point_b, point_c),
                            spoken_point(QStringLiteral("P"), point_p),
                            spoken_point(QStringLiteral("Q"), point_q));
    const auto image = [this](int k) {
        const WorldPoint d = point_q - point_p;
        return spoken_triangle(translation::step_image(point_a, d, k),
                               translation::step_image(point_b, d, k),
                               translation::step_image(point_c, d, k), QStringLiteral("'"));
    };
    if (animating())
        return text + QStringLiteral("三角形ABCが矢印PQの向きに平行移動しているところ。");
    switch (mode) {
    case TranslationMode::Editing:
        break;
    case TranslationMode::Stepping:
        text += QStringLiteral("平行移動の途中（%1/%2）の三角形A'B'C'：%3。")
                    .arg(step_count)
                    .arg(translation::step_total)
                    .arg(image(step_count));
        break;
    case TranslationMode::Moved:
        text +=
            QStringLiteral("平行移動した三角形A'B'C'：%1。").arg(image(translation::step_total));
        break;
    }
    return text;
}

} // namespace zukei
