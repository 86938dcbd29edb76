// What the translation screen tells a screen reader about its canvas.

#include "translation/form2.h"
#include "screen/spoken.h"
#include "translation/translation_geometry.h"

namespace zukei {

QString Form2::canvas_name() const
{
    return tr("平行移動の図");
}

QString Form2::canvas_description() const
{
    QString text = tr("三角形ABC：%1。矢印PQ：%2、%3。")
                       .arg(spoken_triangle(point_a_, point_b_, point_c_),
                            spoken_point(QStringLiteral("P"), point_p_),
                            spoken_point(QStringLiteral("Q"), point_q_));
    const auto image = [this](int k) {
        const WorldPoint d = point_q_ - point_p_;
        return spoken_image(point_a_, point_b_, point_c_,
                            [d, k](WorldPoint p) { return translation::step_image(p, d, k); });
    };
    if (animating())
        return text + tr("三角形ABCが矢印PQの向きに平行移動しているところ。");
    switch (mode_) {
    case TranslationMode::Editing:
        break;
    case TranslationMode::Stepping:
        text += tr("平行移動の途中（%1/%2）の三角形A'B'C'：%3。")
                    .arg(step_count_)
                    .arg(translation::step_total)
                    .arg(image(step_count_));
        break;
    case TranslationMode::Moved:
        text += tr("平行移動した三角形A'B'C'：%1。").arg(image(translation::step_total));
        break;
    }
    return text;
}

} // namespace zukei
