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
    const TranslationScene& s = scene_;
    // The three texts are passed to one `arg` call, which fills all places in a single pass, so a
    // percent sign and digit inside an inserted text is not taken for a place.
    QString text = tr("三角形ABC：%1。矢印PQ：%2、%3。")
                       .arg(spoken_triangle(s.point_a(), s.point_b(), s.point_c()),
                            spoken_point(QStringLiteral("P"), s.point_p()),
                            spoken_point(QStringLiteral("Q"), s.point_q()));
    // Speaks the triangle after `k` of the 30 steps, computed afresh from the current points. With
    // PQ = (15, 3), step 10 moves each vertex by (5, 1).
    const auto image = [&s](int k) {
        const WorldPoint d = s.point_q() - s.point_p();
        return spoken_image(s.point_a(), s.point_b(), s.point_c(),
                            [d, k](WorldPoint p) { return translation::step_image(p, d, k); });
    };
    // Tested before the mode, so a running animation gets a general sentence without image
    // coordinates, whatever the mode is.
    if (animating())
        return text + tr("三角形ABCが矢印PQの向きに平行移動しているところ。");
    switch (s.mode()) {
    case TranslationMode::Editing:
        break;
    case TranslationMode::Stepping:
        text += tr("平行移動の途中（%1/%2）の三角形A'B'C'：%3。")
                    .arg(s.step_count())
                    .arg(translation::step_total)
                    .arg(image(s.step_count()));
        break;
    case TranslationMode::Moved:
        text += tr("平行移動した三角形A'B'C'：%1。").arg(image(translation::step_total));
        break;
    }
    return text;
}

} // namespace zukei
