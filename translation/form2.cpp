#include "translation/form2.h"

#include "window/controls.h"
#include "window/fonts.h"
#include "window/screen_colors.h"
#include "window/text_fit.h"
#include "translation/translation_geometry.h"
#include "screen/triangle.h"
#include "window/window_look.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <numbers>

namespace zukei {

using translation::step_total;

namespace {

constexpr int arrow_pen_width = 6;
constexpr int handle_pen_width = 20;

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

Form2::Form2(Pacer& pacer)
    : MovementScreen(pacer, tr("平行移動ver.ra"), tr("平行移動"),
                     twips_rect(1125, 1080, 12915, 8400))
{
    ui_.Label1 = make_label(this, tr("三角形の平行移動"), twips_rect(240, 240, 3360, 405),
                            japanese_font(JapaneseFace::Mincho, 20.25));
    ui_.Label1->adjustSize();
    ui_.Label2 = make_label(this, tr("説明読んでね。"), twips_rect(240, 840, 4935, 315),
                            japanese_font(JapaneseFace::PMincho, 15.75));
    set_text_color(ui_.Label2, screen_colors::instruction_text);
    ui_.Label2->adjustSize();
    // The hints are sized to their text; a translated one may take the width of the window.
    set_text_room(*ui_.Label2, QRect(ui_.Label2->pos(),
                                     QSize(width() - 2 * ui_.Label2->x(), ui_.Label2->height())));

    // Created in focus order, which follows the buttons from top to bottom.
    ui_.Command1 =
        make_button(this, tr(automatic_text_after_undo), twips_rect(240, 1200, 2295, 375),
                    screen_colors::orange, japanese_font(JapaneseFace::PGothic, 12));
    ui_.Command2 = make_button(this, tr("平行移動（手動）"), twips_rect(2640, 1200, 2295, 375),
                               screen_colors::pink, japanese_font(JapaneseFace::PGothic, 12));
    ui_.Command3 =
        make_button(this, tr("初期画面"), twips_rect(240, 1680, 2295, 375),
                    screen_colors::light_green, japanese_font(JapaneseFace::PGothic, 14.25));
    ui_.Command4 = make_button(this, tr("オープニングへ"), twips_rect(240, 2160, 1335, 255));
    ui_.Command5 = make_button(this, tr("すべて閉じる"), twips_rect(240, 2520, 1335, 255));
    connect(ui_.Command1, &QPushButton::clicked, this, [this] { command1_click(); });
    connect(ui_.Command2, &QPushButton::clicked, this, [this] { command2_click(); });
    connect_navigation(ui_.Command3, ui_.Command4, ui_.Command5);
    set_designer_names({{ui_.Label1, "Label1"},
                        {ui_.Label2, "Label2"},
                        {ui_.Command1, "Command1"},
                        {ui_.Command2, "Command2"},
                        {ui_.Command3, "Command3"},
                        {ui_.Command4, "Command4"},
                        {ui_.Command5, "Command5"}});
    apply_window_look(*this);
    load_step();
}

void Form2::load_share()
{
    drag_state_ = DragState::Idle;
    step_count_ = 0;
    mode_ = TranslationMode::Editing;
    ui_.Command1->setText(fitted(*ui_.Command1, tr(automatic_text)));
    set_label2_text(tr(reshape_hint));
}

void Form2::start_figure()
{
    point_a_ = {-11, 2};
    point_b_ = {-16, -8};
    point_c_ = {-2, -8};
    point_p_ = {-9, 5};
    point_q_ = {7, 8};
    canvas().clear();
    draw_figure();
}

void Form2::redraw_share()
{
    clear_both_layers();
    draw_figure();
}

void Form2::show_manual_button()
{
    ui_.Command2->show();
}

void Form2::presenter_step()
{
    if (!ui_.Command2->isHidden())
        ui_.Command2->click();
}

void Form2::set_label2_text(const QString& text)
{
    ui_.Label2->setText(fitted(*ui_.Label2, text));
    ui_.Label2->adjustSize();
}

void Form2::draw_arrow(WorldPoint p, WorldPoint q)
{
    Canvas& c = canvas();
    c.set_pen_width(arrow_pen_width);
    c.draw_line(p, q, colors::blue);
    const translation::ArrowHead head = translation::arrow_head(p, q, std::numbers::pi / 6.0);
    c.draw_line(head.first, q, colors::blue);
    c.draw_line(head.second, q, colors::blue);
    c.set_pen_width(1);
    c.set_font_size(label_font_size);
    c.set_fore_color(colors::black);
    c.set_text_position(p + label_offset);
    c.print_text(QStringLiteral("P"));
    c.set_text_position(q + label_offset);
    c.print_text(QStringLiteral("Q"));
}

void Form2::draw_figure()
{
    draw_triangle(canvas(), point_a_, point_b_, point_c_, false);
    draw_arrow(point_p_, point_q_);
}

void Form2::show_step(int k)
{
    Canvas& c = canvas();
    const WorldPoint d = point_q_ - point_p_;
    const WorldPoint image_a = translation::step_image(point_a_, d, k);
    const WorldPoint image_b = translation::step_image(point_b_, d, k);
    const WorldPoint image_c = translation::step_image(point_c_, d, k);
    if (translation::leaves_trail(k)) {
        // The outline is one pixel wide and dotted like the guide lines. A translation always
        // shows step 1 first, whose guide lines have set the dots already; setting them here
        // as well keeps the trail right whatever ran before.
        c.set_dash_style(DashStyle::dot);
        c.set_fore_color(translation::trail_color(k));
        c.set_persistent(true);
        c.draw_line(image_a, image_b);
        c.draw_line(image_b, image_c);
        c.draw_line(image_c, image_a);
        c.set_persistent(false);
    }
    draw_triangle(c, image_a, image_b, image_c, true);
    draw_guide_lines(image_a, image_b, image_c);
}

void Form2::mark_green_point()
{
    Canvas& c = canvas();
    c.set_pen_width(handle_pen_width);
    green_point_ = translation::midpoint(point_p_, point_q_);
    c.plot_point(green_point_, colors::green);
    c.set_pen_width(1);
}

void Form2::draw_guide_lines(WorldPoint image_a, WorldPoint image_b, WorldPoint image_c)
{
    Canvas& c = canvas();
    c.set_dash_style(DashStyle::dot);
    c.set_fore_color(colors::blue);
    c.draw_line(point_a_, image_a);
    c.draw_line(point_b_, image_b);
    c.draw_line(point_c_, image_c);
}

void Form2::command1_click()
{
    // The movement buttons wait for a running animation to end; a click meanwhile is lost.
    if (animating())
        return;
    if (mode_ == TranslationMode::Moved) {
        undo_translation();
        return;
    }
    put_figure_beneath();
    animate_translation();
}

void Form2::put_figure_beneath()
{
    // In the `Stepping` mode the first step has put it there already. Drawing anti-aliased
    // labels and edges over themselves would darken them click by click; the figure cannot
    // change in between, as the mouse does nothing while stepping.
    if (mode_ == TranslationMode::Stepping)
        return;
    canvas().set_persistent(true);
    draw_figure();
    canvas().set_persistent(false);
}

void Form2::undo_translation()
{
    mode_ = TranslationMode::Editing;
    clear_both_layers();
    draw_figure();
    ui_.Command1->setText(fitted(*ui_.Command1, tr(automatic_text_after_undo)));
    ui_.Command2->show();
    set_label2_text(tr(reshape_hint_after_undo));
}

void Form2::animate_translation()
{
    const Animation animation(*this);
    // Set before the first frame: the pointer finds this mode while the frames run.
    mode_ = TranslationMode::Moved;
    ++step_count_;
    for (int k = step_count_; k <= step_total; ++k) {
        canvas().clear();
        show_step(k);
        // "初期画面", "オープニングへ" or a resize has rebuilt the screen meanwhile, or the
        // program is ending: nothing more may be drawn, nor the end steps run.
        if (!frame_pause())
            return;
    }
    step_count_ = 0;
    Canvas& c = canvas();
    c.set_persistent(true);
    const WorldPoint d = point_q_ - point_p_;
    draw_triangle(c, point_a_ + d, point_b_ + d, point_c_ + d, true);
    draw_arrow(point_p_, point_q_);
    draw_guide_lines(point_a_ + d, point_b_ + d, point_c_ + d);
    ui_.Command1->setText(fitted(*ui_.Command1, tr(undo_after_animation_text)));
    ui_.Command2->hide();
    set_label2_text(tr(check_hint_after_animation));
    c.set_persistent(false);
    mark_green_point();
}

void Form2::command2_click()
{
    // Hidden in the `Moved` mode, where a step beyond the thirtieth has no meaning, and after a
    // load step that found it hidden there; a click that reaches it all the same (from the
    // program, or a key on a focus left behind on it) is refused.
    if (animating() || mode_ == TranslationMode::Moved || ui_.Command2->isHidden())
        return;
    put_figure_beneath();
    mode_ = TranslationMode::Stepping;
    set_label2_text(QString());
    Canvas& c = canvas();
    c.clear();
    ++step_count_;
    show_step(step_count_);
    if (step_count_ < step_total)
        return;
    ui_.Command1->setText(fitted(*ui_.Command1, tr(undo_after_steps_text)));
    set_label2_text(tr(check_hint_after_steps));
    c.set_persistent(true);
    // The arrow went onto the persistent layer with the figure at the first step.
    const WorldPoint d = point_q_ - point_p_;
    draw_triangle(c, point_a_ + d, point_b_ + d, point_c_ + d, true);
    draw_guide_lines(point_a_ + d, point_b_ + d, point_c_ + d);
    c.set_persistent(false);
    mark_green_point();
    ui_.Command2->hide();
    mode_ = TranslationMode::Moved;
    step_count_ = 0;
}

WorldPoint* Form2::target_point()
{
    switch (drag_target_) {
    case DragTarget::A:
        return &point_a_;
    case DragTarget::B:
        return &point_b_;
    case DragTarget::C:
        return &point_c_;
    case DragTarget::P:
        return &point_p_;
    case DragTarget::Q:
        return &point_q_;
    case DragTarget::None:
        break;
    }
    return nullptr;
}

void Form2::mouse_down(WorldPoint at)
{
    // A second button pressed during a drag ends it.
    if (drag_state_ == DragState::Dragging) {
        drag_state_ = DragState::Idle;
        return;
    }
    const auto grab = [this, at](WorldPoint& point, DragTarget target) {
        point = placed(at);
        drag_target_ = target;
        drag_state_ = DragState::Dragging;
    };
    switch (mode_) {
    case TranslationMode::Editing:
        if (within_reach(point_a_, at)) {
            grab(point_a_, DragTarget::A);
        } else if (within_reach(point_b_, at)) {
            grab(point_b_, DragTarget::B);
        } else {
            // C, P and Q are not exclusive: each one within reach jumps to the pointer, and
            // the last of them is the one dragged on.
            if (within_reach(point_c_, at))
                grab(point_c_, DragTarget::C);
            if (within_reach(point_p_, at))
                grab(point_p_, DragTarget::P);
            if (within_reach(point_q_, at))
                grab(point_q_, DragTarget::Q);
        }
        break;
    case TranslationMode::Moved:
        if (within_reach(green_point_, at)) {
            green_point_ = at;
            drag_state_ = DragState::Dragging;
        }
        break;
    case TranslationMode::Stepping:
        break;
    }
}

void Form2::mouse_move(WorldPoint at)
{
    if (drag_state_ == DragState::Idle)
        return;
    switch (mode_) {
    case TranslationMode::Editing: {
        // A point the pointer has run away from stays behind until the pointer comes back.
        WorldPoint* point = target_point();
        if (!point || !within_reach(*point, at))
            return;
        canvas().clear();
        *point = placed(at);
        draw_figure();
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
        Canvas& c = canvas();
        c.clear();
        draw_arrow(copy.p, copy.q);
        c.set_pen_width(handle_pen_width);
        c.plot_point(green_point_, colors::green);
        c.set_pen_width(1);
        break;
    }
    case TranslationMode::Stepping:
        break;
    }
}

void Form2::mouse_up(WorldPoint)
{
    drag_state_ = DragState::Idle;
}

} // namespace zukei
