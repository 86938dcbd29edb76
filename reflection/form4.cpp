#include "reflection/form4.h"

#include "window/controls.h"
#include "window/fonts.h"
#include "window/screen_colors.h"
#include "window/text_fit.h"
#include "reflection/mirror_geometry.h"
#include "screen/triangle.h"
#include "window/window_look.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <numbers>

namespace zukei {

namespace {

constexpr int axis_pen_width = 2;
constexpr int axis_point_pen_width = 10;
/// The phase of the animation runs from -pi to 0 in this many steps, one frame each way.
constexpr double phase_steps = 40.0;

constexpr const char* automatic_text = QT_TRANSLATE_NOOP("zukei::Form4", "対称移動（自動）");
constexpr const char* automatic_text_after_undo =
    QT_TRANSLATE_NOOP("zukei::Form4", "対称移動(自動)");
constexpr const char* undo_text = QT_TRANSLATE_NOOP("zukei::Form4", "元に戻す");
constexpr const char* reshape_hint =
    QT_TRANSLATE_NOOP("zukei::Form4", "△ABCの形や軸の向きを変えてみましょう。");
constexpr const char* reshape_hint_after_undo =
    QT_TRANSLATE_NOOP("zukei::Form4", "△ABCの形や軸を変えてみましょう。");
constexpr const char* turn_over_hint =
    QT_TRANSLATE_NOOP("zukei::Form4", "△ABCを移動させてみましょう。");

} // namespace

Form4::Form4(Pacer& pacer)
    : MovementScreen(pacer, tr("対称移動ver.mo"), tr("対称移動"),
                     twips_rect(1020, 1095, 12690, 8400))
{
    ui_.Label1 = make_label(this, tr("三角形の対称移動"), twips_rect(240, 240, 3360, 405),
                            japanese_font(JapaneseFace::Mincho, 20.25));
    ui_.Label1->adjustSize();
    // Unlike the title, this label keeps its size whatever its text.
    ui_.Label2 = make_label(this, tr(reshape_hint), twips_rect(240, 840, 4815, 375),
                            japanese_font(JapaneseFace::PGothic, 12));
    set_text_color(ui_.Label2, screen_colors::instruction_text);

    // Created in focus order, which follows the buttons from top to bottom.
    ui_.Command1 = make_button(this, QString(), twips_rect(240, 1200, 1935, 375),
                               screen_colors::orange, japanese_font(JapaneseFace::PGothic, 12));
    ui_.Command3 =
        make_button(this, tr("初期画面"), twips_rect(240, 1680, 1455, 375),
                    screen_colors::light_green, japanese_font(JapaneseFace::PGothic, 12));
    ui_.Command2 = make_button(this, tr("オープニングへ"), twips_rect(240, 2160, 1335, 300));
    ui_.Command4 = make_button(this, tr("すべて閉じる"), twips_rect(240, 2520, 1335, 255));
    connect(ui_.Command1, &QPushButton::clicked, this, [this] { command1_click(); });
    connect_navigation(ui_.Command3, ui_.Command2, ui_.Command4);
    set_designer_names({{ui_.Label1, "Label1"},
                        {ui_.Label2, "Label2"},
                        {ui_.Command1, "Command1"},
                        {ui_.Command2, "Command2"},
                        {ui_.Command3, "Command3"},
                        {ui_.Command4, "Command4"}});
    apply_window_look(*this);
    load_step();
}

void Form4::set_point(DragTarget which, WorldPoint at)
{
    switch (which) {
    case DragTarget::A:
        point_a_ = at;
        break;
    case DragTarget::B:
        point_b_ = at;
        break;
    case DragTarget::C:
        point_c_ = at;
        break;
    case DragTarget::AxisP1:
        axis_p1_ = at;
        break;
    case DragTarget::AxisP2:
        axis_p2_ = at;
        break;
    case DragTarget::None:
        break;
    }
}

void Form4::load_share()
{
    drag_state_ = DragState::Idle;
    mode_ = ReflectionMode::Editing;
    ui_.Command1->setText(fitted(*ui_.Command1, tr(automatic_text)));
    ui_.Label2->setText(fitted(*ui_.Label2, tr(reshape_hint)));
}

void Form4::start_figure()
{
    Canvas& c = canvas();
    c.set_persistent(true);
    c.clear();
    // One unit inside the top and bottom edges of the frame the last load step set.
    axis_p1_ = {0.0, frame().top - 1.0};
    axis_p2_ = {0.0, frame().bottom + 1.0};
    draw_axis();
    c.set_persistent(false);
    point_a_ = {-4, 7};
    point_b_ = {-14, -1};
    point_c_ = {-8, -6};
    draw_triangle(c, point_a_, point_b_, point_c_, 0.0, false);
}

void Form4::redraw_share()
{
    start_figure();
}

void Form4::presenter_step()
{
    if (mode_ == ReflectionMode::Editing && !animating())
        ui_.Command1->click();
}

void Form4::draw_axis()
{
    Canvas& c = canvas();
    c.set_pen_width(axis_pen_width);
    c.draw_line(axis_p1_, axis_p2_, colors::black);
    // The dots take `fore_color`, black wherever the axis is drawn.
    c.set_pen_width(axis_point_pen_width);
    c.plot_point(axis_p1_);
    c.plot_point(axis_p2_);
}

void Form4::perpendicular_foot(WorldPoint p)
{
    foot_ = reflection::perpendicular_foot(p, axis_p1_, axis_p2_);
}

WorldPoint Form4::mirror_point(WorldPoint p)
{
    perpendicular_foot(p);
    return {2.0 * foot_.x - p.x, 2.0 * foot_.y - p.y};
}

void Form4::command1_click()
{
    // The button waits for a running animation to end; a click meanwhile is lost.
    if (animating())
        return;
    if (mode_ == ReflectionMode::Reflected) {
        undo_reflection();
        return;
    }
    // Set before the first frame: the pointer finds this mode while the frames run.
    mode_ = ReflectionMode::Reflected;
    Canvas& c = canvas();
    c.set_persistent(true);
    draw_triangle(c, point_a_, point_b_, point_c_, 0.0, false);
    c.set_persistent(false);
    if (!animate_reflection(point_a_, point_b_, point_c_))
        return;
    ui_.Command1->setText(fitted(*ui_.Command1, tr(undo_text)));
    ui_.Label2->setText(fitted(*ui_.Label2, tr(turn_over_hint)));
}

bool Form4::animate_reflection(WorldPoint a, WorldPoint b, WorldPoint c)
{
    const Animation animation(*this);
    const WorldPoint image_a = mirror_point(a);
    const WorldPoint image_b = mirror_point(b);
    const WorldPoint image_c = mirror_point(c);
    Canvas& canvas = this->canvas();
    WorldPoint a_k = a;
    WorldPoint b_k = b;
    WorldPoint c_k = c;
    // The phase is accumulated in steps of pi/40; the sum lands exactly on 0 after the
    // fortieth step, so the loop draws 41 frames, the last at the mirror place.
    for (double phi = -std::numbers::pi; phi <= 0.0; phi += std::numbers::pi / phase_steps) {
        canvas.clear();
        a_k = reflection::flip_position(a, image_a, phi);
        b_k = reflection::flip_position(b, image_b, phi);
        c_k = reflection::flip_position(c, image_c, phi);
        draw_triangle(canvas, a_k, b_k, c_k, 0.0, true);
        draw_guide_segments(a, b, c, a_k, b_k, c_k);
        // "初期画面", "オープニングへ" or a resize has rebuilt the screen meanwhile, or the
        // program is ending: nothing more may be drawn, nor the end steps run.
        if (!frame_pause())
            return false;
    }
    canvas.set_persistent(true);
    draw_triangle(canvas, a_k, b_k, c_k, 0.0, true);
    draw_guide_segments(a, b, c, a_k, b_k, c_k);
    canvas.set_persistent(false);
    return true;
}

void Form4::draw_guide_segments(WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint to_a,
                                WorldPoint to_b, WorldPoint to_c)
{
    Canvas& canvas = this->canvas();
    canvas.set_pen_width(1);
    canvas.set_dash_style(DashStyle::dot);
    canvas.draw_line(a, to_a, colors::blue);
    canvas.draw_line(b, to_b, colors::blue);
    canvas.draw_line(c, to_c, colors::blue);
    // The sides of the next triangle drawn must not come out dotted.
    canvas.set_dash_style(DashStyle::solid);
}

void Form4::undo_reflection()
{
    mode_ = ReflectionMode::Editing;
    Canvas& c = canvas();
    c.set_persistent(true);
    c.clear();
    draw_axis();
    c.set_persistent(false);
    draw_triangle(c, point_a_, point_b_, point_c_, 0.0, false);
    ui_.Command1->setText(fitted(*ui_.Command1, tr(automatic_text_after_undo)));
    ui_.Label2->setText(fitted(*ui_.Label2, tr(reshape_hint_after_undo)));
}

void Form4::mouse_down(WorldPoint at)
{
    // A second button pressed during a drag ends it.
    if (drag_state_ == DragState::Dragging) {
        drag_state_ = DragState::Idle;
        return;
    }
    if (mode_ == ReflectionMode::Reflected) {
        // Turning over starts wherever the press is; the figure stays as it is.
        drag_state_ = DragState::Dragging;
        return;
    }
    const auto grab = [this, at](WorldPoint& point, DragTarget target) {
        point = placed(at);
        drag_target_ = target;
        drag_state_ = DragState::Dragging;
    };
    if (within_reach(point_a_, at)) {
        grab(point_a_, DragTarget::A);
    } else if (within_reach(point_b_, at)) {
        grab(point_b_, DragTarget::B);
    } else {
        // C and the axis points are not exclusive: each one within reach jumps to the
        // pointer, and the last of them is the one dragged on.
        if (within_reach(point_c_, at))
            grab(point_c_, DragTarget::C);
        if (within_reach(axis_p1_, at))
            grab(axis_p1_, DragTarget::AxisP1);
        if (within_reach(axis_p2_, at))
            grab(axis_p2_, DragTarget::AxisP2);
    }
}

void Form4::mouse_move(WorldPoint at)
{
    if (drag_state_ == DragState::Idle)
        return;
    if (mode_ == ReflectionMode::Reflected) {
        turn_image_over(at);
        return;
    }
    switch (drag_target_) {
    case DragTarget::A:
        drag_vertex(point_a_, at);
        break;
    case DragTarget::B:
        drag_vertex(point_b_, at);
        break;
    case DragTarget::C:
        drag_vertex(point_c_, at);
        break;
    case DragTarget::AxisP1:
        drag_axis_point(axis_p1_, at);
        break;
    case DragTarget::AxisP2:
        drag_axis_point(axis_p2_, at);
        break;
    case DragTarget::None:
        break;
    }
}

void Form4::mouse_up(WorldPoint)
{
    drag_state_ = DragState::Idle;
}

void Form4::drag_vertex(WorldPoint& vertex, WorldPoint at)
{
    // A point the pointer has run away from stays behind until the pointer comes back.
    if (!within_reach(vertex, at))
        return;
    Canvas& c = canvas();
    c.clear();
    vertex = placed(at);
    draw_triangle(c, point_a_, point_b_, point_c_, 0.0, false);
}

void Form4::drag_axis_point(WorldPoint& point, WorldPoint at)
{
    if (!within_reach(point, at))
        return;
    Canvas& c = canvas();
    c.set_persistent(true);
    c.clear();
    point = placed(at);
    draw_axis();
    c.set_persistent(false);
    draw_triangle(c, point_a_, point_b_, point_c_, 0.0, false);
}

void Form4::turn_image_over(WorldPoint at)
{
    // Recomputed on every move; nothing of the image is stored.
    const WorldPoint image_a = mirror_point(point_a_);
    const WorldPoint image_b = mirror_point(point_b_);
    const WorldPoint image_c = mirror_point(point_c_);
    const double theta = reflection::pointer_phase(at);
    Canvas& c = canvas();
    c.clear();
    // The tilt widens the sides as the figure turns towards the pupil: 4 pixels with the
    // pointer level with the centre, 6 straight below it.
    draw_triangle(c, reflection::flip_position(point_a_, image_a, theta),
                  reflection::flip_position(point_b_, image_b, theta),
                  reflection::flip_position(point_c_, image_c, theta), theta, true);
}

} // namespace zukei
