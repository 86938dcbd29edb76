#include "translation/translation_scene.h"

#include "screen/triangle.h"
#include "translation/translation_geometry.h"
#include "translation/translation_marks.h"

#include <numbers>
#include <vector>

namespace zukei {

using translation::step_total;

namespace {

constexpr Stroke arrow_stroke{colors::blue, 6};
constexpr Stroke handle_stroke{colors::green, 20};
constexpr Stroke guide_stroke{colors::blue, 1, DashStyle::dot};

constexpr const char* automatic_text = QT_TRANSLATE_NOOP("zukei::Form2", "平行移動(自動)");
constexpr const char* automatic_text_after_undo =
    QT_TRANSLATE_NOOP("zukei::Form2", "平行移動（自動）");
constexpr const char* undo_after_animation_text = QT_TRANSLATE_NOOP("zukei::Form2", "移動前に戻す");
constexpr const char* undo_after_steps_text = QT_TRANSLATE_NOOP("zukei::Form2", "元に戻す");
constexpr const char* reshape_hint =
    QT_TRANSLATE_NOOP("zukei::Form2", "△ABCの形を変えたり,矢印PQの向きを変えてみよう。");
constexpr const char* reshape_hint_after_undo =
    QT_TRANSLATE_NOOP("zukei::Form2", "△ABCの形や、矢印PQの向きを変えてみよう。");
constexpr const char* check_hint_after_animation =
    QT_TRANSLATE_NOOP("zukei::Form2", "矢印を移動し、平行に移動したか確かめましょう。");
constexpr const char* check_hint_after_steps = QT_TRANSLATE_NOOP(
    "zukei::Form2", "緑色の点をクリックし矢印を移動させ、平行移動か確かめましょう。");

} // namespace

TranslationScene::TranslationScene(Canvas& canvas, Animator& animator) : Scene(canvas, animator)
{
    set_controls({tr(automatic_text_after_undo), tr("説明読んでね。"), true});
}

void TranslationScene::load_share()
{
    // A drag cut short by a resize keeps what it did, as one step.
    if (drag_.dragging()) {
        drag_.release();
        step_.close(undo_stack(), shape());
    }
    step_count_ = 0;
    mode_ = TranslationMode::Editing;
    set_controls({tr(automatic_text), tr(reshape_hint), controls().manual_shown});
}

void TranslationScene::start_figure()
{
    const figure::Translation start =
        prepared_.value_or(figure::Translation{{-11, 2}, {-16, -8}, {-2, -8}, {-9, 5}, {7, 8}});
    point_a_ = start.a;
    point_b_ = start.b;
    point_c_ = start.c;
    point_p_ = start.p;
    point_q_ = start.q;
    canvas().clear_overlay();
    draw_figure(Layer::overlay);
}

figure::Shape TranslationScene::shown_figure() const
{
    return figure::Translation{point_a_, point_b_, point_c_, point_p_, point_q_};
}

bool TranslationScene::prepare(const figure::Shape& shape)
{
    const auto* figure = std::get_if<figure::Translation>(&shape);
    if (!figure)
        return false;
    prepared_ = *figure;
    return true;
}

void TranslationScene::restore(const TranslationShape& shape)
{
    point_a_ = shape.a;
    point_b_ = shape.b;
    point_c_ = shape.c;
    point_p_ = shape.p;
    point_q_ = shape.q;
    canvas().clear_overlay();
    draw_figure(Layer::overlay);
}

void TranslationScene::open_step()
{
    step_.close(undo_stack(), shape());
    drag_.release();
    step_.open(shape());
}

void TranslationScene::close_step()
{
    step_.close(undo_stack(), shape());
}

void TranslationScene::redraw()
{
    canvas().clear_all();
    draw_figure(Layer::overlay);
}

void TranslationScene::draw_arrow(Layer layer, WorldPoint p, WorldPoint q)
{
    Canvas& c = canvas();
    c.line(layer, p, q, arrow_stroke);
    const translation::ArrowHead head = translation::arrow_head(p, q, std::numbers::pi / 6.0);
    c.line(layer, head.first, q, arrow_stroke);
    c.line(layer, head.second, q, arrow_stroke);
    c.text(layer, p + label_offset, QStringLiteral("P"), label_style);
    c.text(layer, q + label_offset, QStringLiteral("Q"), label_style);
}

void TranslationScene::draw_figure(Layer layer)
{
    draw_triangle(canvas(), layer, point_a_, point_b_, point_c_, false);
    draw_arrow(layer, point_p_, point_q_);
    if (layer == Layer::overlay)
        draw_marks(0);
}

void TranslationScene::draw_marks(int step)
{
    if (measuring())
        translation::draw_marks(canvas(), Layer::overlay, {point_a_, point_b_, point_c_}, point_p_,
                                point_q_, step);
}

void TranslationScene::show_measuring()
{
    canvas().clear_overlay();
    switch (mode_) {
    case TranslationMode::Editing:
        draw_figure(Layer::overlay);
        break;
    case TranslationMode::Stepping:
        show_image(step_count_);
        break;
    case TranslationMode::Moved: {
        // As the last step left it, or with the arrow's copy where the green point has
        // taken it.
        const translation::ArrowCopy copy =
            translation::arrow_copy(green_point_, point_p_, point_q_);
        if (green_point_ == translation::midpoint(point_p_, point_q_)) {
            show_image(step_total);
        } else {
            draw_arrow(Layer::overlay, copy.p, copy.q);
            draw_marks(step_total);
        }
        canvas().handle(Layer::overlay, green_point_, handle_stroke);
        break;
    }
    }
}

void TranslationScene::show_step(int k)
{
    Canvas& c = canvas();
    const WorldPoint d = point_q_ - point_p_;
    const WorldPoint image_a = translation::step_image(point_a_, d, k);
    const WorldPoint image_b = translation::step_image(point_b_, d, k);
    const WorldPoint image_c = translation::step_image(point_c_, d, k);
    if (translation::leaves_trail(k)) {
        // The outline is one pixel wide and dotted like the guide lines.
        const Stroke trail{translation::trail_color(k), 1, DashStyle::dot};
        c.line(Layer::persistent, image_a, image_b, trail);
        c.line(Layer::persistent, image_b, image_c, trail);
        c.line(Layer::persistent, image_c, image_a, trail);
    }
    show_image(k);
}

void TranslationScene::show_image(int k)
{
    const WorldPoint d = point_q_ - point_p_;
    const WorldPoint image_a = translation::step_image(point_a_, d, k);
    const WorldPoint image_b = translation::step_image(point_b_, d, k);
    const WorldPoint image_c = translation::step_image(point_c_, d, k);
    draw_triangle(canvas(), Layer::overlay, image_a, image_b, image_c, true);
    draw_guide_lines(Layer::overlay, image_a, image_b, image_c);
    draw_marks(k);
}

void TranslationScene::mark_green_point()
{
    green_point_ = translation::midpoint(point_p_, point_q_);
    canvas().handle(Layer::overlay, green_point_, handle_stroke);
}

void TranslationScene::draw_guide_lines(Layer layer, WorldPoint image_a, WorldPoint image_b,
                                        WorldPoint image_c)
{
    Canvas& c = canvas();
    c.line(layer, point_a_, image_a, guide_stroke);
    c.line(layer, point_b_, image_b, guide_stroke);
    c.line(layer, point_c_, image_c, guide_stroke);
}

void TranslationScene::automatic()
{
    if (mode_ == TranslationMode::Moved) {
        mode_ = TranslationMode::Editing;
        canvas().clear_all();
        draw_figure(Layer::overlay);
        set_controls({tr(automatic_text_after_undo), tr(reshape_hint_after_undo), true});
        return;
    }
    put_figure_beneath();
    // Set before the first frame: the pointer finds this mode while the frames run.
    mode_ = TranslationMode::Moved;
    const int first = ++step_count_;
    run({step_total - first + 1,
         [this, first](int frame) {
             canvas().clear_overlay();
             show_step(first + frame);
         },
         [this] {
             step_count_ = 0;
             end_translation(undo_after_animation_text, check_hint_after_animation);
         }});
}

void TranslationScene::put_figure_beneath()
{
    // In the `Stepping` mode the first step has put it there already. Drawing anti-aliased
    // labels and edges over themselves would darken them click by click; the figure cannot
    // change in between, as the mouse does nothing while stepping.
    if (mode_ == TranslationMode::Stepping)
        return;
    draw_figure(Layer::persistent);
}

void TranslationScene::end_translation(const char* automatic_text, const char* hint)
{
    const WorldPoint d = point_q_ - point_p_;
    draw_triangle(canvas(), Layer::persistent, point_a_ + d, point_b_ + d, point_c_ + d, true);
    // After the animation the arrow goes over the image; after the steps it went onto the
    // persistent layer with the figure at the first step.
    if (mode_ == TranslationMode::Moved)
        draw_arrow(Layer::persistent, point_p_, point_q_);
    draw_guide_lines(Layer::persistent, point_a_ + d, point_b_ + d, point_c_ + d);
    set_controls({tr(automatic_text), tr(hint), false});
    mark_green_point();
    mode_ = TranslationMode::Moved;
}

void TranslationScene::manual_step()
{
    // Hidden in the `Moved` mode, where a step beyond the thirtieth has no meaning, and after
    // a load step that found it hidden there; a press that reaches it all the same (a key on
    // a focus left behind on it) is refused.
    if (mode_ == TranslationMode::Moved || !controls().manual_shown)
        return;
    put_figure_beneath();
    mode_ = TranslationMode::Stepping;
    set_hint(QString());
    // A press of several steps draws each of them, so that it leaves the trails every fifth
    // step leaves; the overlay keeps the last.
    for (int i = 0; i < steps_per_press() && step_count_ < step_total; ++i) {
        canvas().clear_overlay();
        ++step_count_;
        show_step(step_count_);
    }
    if (step_count_ < step_total)
        return;
    end_translation(undo_after_steps_text, check_hint_after_steps);
    step_count_ = 0;
}

MovementStage TranslationScene::stage() const
{
    switch (mode_) {
    case TranslationMode::Editing:
        return MovementStage::editing;
    case TranslationMode::Stepping:
        return MovementStage::moving;
    case TranslationMode::Moved:
        break;
    }
    // The mode is set as the animation starts.
    return animating() ? MovementStage::moving : MovementStage::moved;
}

std::optional<std::array<WorldPoint, 3>> TranslationScene::image() const
{
    const WorldPoint d = point_q_ - point_p_;
    return std::array<WorldPoint, 3>{point_a_ + d, point_b_ + d, point_c_ + d};
}

std::vector<WorldPoint> TranslationScene::reach() const
{
    // The steps lie on the way from the figure to its image.
    const WorldPoint d = point_q_ - point_p_;
    std::vector<WorldPoint> out;
    for (WorldPoint p : {point_a_, point_b_, point_c_, point_p_, point_q_}) {
        out.push_back(p);
        out.push_back(p + label_offset);
    }
    for (WorldPoint p : {point_a_, point_b_, point_c_}) {
        out.push_back(p + d);
        out.push_back(p + d + label_offset);
    }
    return out;
}

void TranslationScene::mouse_down(WorldPoint at)
{
    if (drag_.press_ends_drag()) {
        close_step();
        return;
    }
    switch (mode_) {
    case TranslationMode::Editing:
        // Opened before the grab: the point jumps to the pointer as it is grabbed.
        step_.open(shape());
        if (drag_.grab(point_a_, DragTarget::A, at, grid()) ||
            drag_.grab(point_b_, DragTarget::B, at, grid()))
            break;
        // C, P and Q are not exclusive: each one within reach jumps to the pointer, and the
        // last of them is the one dragged on.
        drag_.grab(point_c_, DragTarget::C, at, grid());
        drag_.grab(point_p_, DragTarget::P, at, grid());
        drag_.grab(point_q_, DragTarget::Q, at, grid());
        if (!drag_.dragging())
            close_step();
        break;
    case TranslationMode::Moved:
        if (within_reach(green_point_, at)) {
            green_point_ = at;
            drag_.hold();
        }
        break;
    case TranslationMode::Stepping:
        break;
    }
}

void TranslationScene::mouse_move(WorldPoint at)
{
    if (!drag_.dragging())
        return;
    switch (mode_) {
    case TranslationMode::Editing: {
        if (!drag_.follow(at, grid()))
            return;
        canvas().clear_overlay();
        draw_figure(Layer::overlay);
        break;
    }
    case TranslationMode::Moved: {
        // No reach test: the copy follows the pointer however fast it moves. With the grid
        // the copy's start lies on whole units, so that the pupil counts the squares to its
        // head.
        const translation::ArrowCopy raw = translation::arrow_copy(at, point_p_, point_q_);
        green_point_ = at + (placed(raw.p) - raw.p);
        const translation::ArrowCopy copy =
            translation::arrow_copy(green_point_, point_p_, point_q_);
        canvas().clear_overlay();
        draw_arrow(Layer::overlay, copy.p, copy.q);
        canvas().handle(Layer::overlay, green_point_, handle_stroke);
        draw_marks(step_total);
        break;
    }
    case TranslationMode::Stepping:
        break;
    }
}

void TranslationScene::mouse_up(WorldPoint)
{
    drag_.release();
    close_step();
}

QString TranslationScene::mode_name() const
{
    switch (mode_) {
    case TranslationMode::Editing:
        return QStringLiteral("Editing");
    case TranslationMode::Stepping:
        return QStringLiteral("Stepping");
    case TranslationMode::Moved:
        return QStringLiteral("Moved");
    }
    return {};
}

} // namespace zukei
