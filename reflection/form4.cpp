#include "form4.h"

#include "controls.h"
#include "fonts.h"
#include "mirror_geometry.h"
#include "triangle.h"
#include "window_look.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <cmath>

namespace zukei {

namespace {

constexpr Color automatic_orange{255, 128, 0};
constexpr Color initial_screen_green{192, 255, 192};

constexpr int axis_pen_width = 2;
constexpr int axis_point_pen_width = 10;
/// The phase of the animation runs from -pi to 0 in this many steps, one frame each way.
constexpr double phase_steps = 40.0;

constexpr QStringView automatic_text = u"対称移動（自動）";
constexpr QStringView automatic_text_after_undo = u"対称移動(自動)";
constexpr QStringView undo_text = u"元に戻す";
constexpr QStringView reshape_hint = u"△ABCの形や軸の向きを変えてみましょう。";
constexpr QStringView reshape_hint_after_undo = u"△ABCの形や軸を変えてみましょう。";
constexpr QStringView turn_over_hint = u"△ABCを移動させてみましょう。";

} // namespace

Form4::Form4(Pacer& pacer)
    : MovementScreen(pacer, QStringLiteral("対称移動ver.mo"), twips_rect(1020, 1095, 12690, 8400))
{
    Label1 = make_label(this, QStringLiteral("三角形の対称移動"), twips_rect(240, 240, 3360, 405),
                        japanese_font(JapaneseFace::Mincho, 20.25));
    Label1->adjustSize();
    // Unlike the title, this label keeps its size whatever its text.
    Label2 = make_label(this, reshape_hint.toString(), twips_rect(240, 840, 4815, 375),
                        japanese_font(JapaneseFace::PGothic, 12));
    QPalette red_text = Label2->palette();
    red_text.setColor(QPalette::WindowText, colors::red.to_qcolor());
    Label2->setPalette(red_text);

    // Created in focus order, which follows the buttons from top to bottom.
    Command1 = make_button(this, QString(), twips_rect(240, 1200, 1935, 375), automatic_orange,
                           japanese_font(JapaneseFace::PGothic, 12));
    Command3 = make_button(this, QStringLiteral("初期画面"), twips_rect(240, 1680, 1455, 375),
                           initial_screen_green, japanese_font(JapaneseFace::PGothic, 12));
    Command2 =
        make_button(this, QStringLiteral("オープニングへ"), twips_rect(240, 2160, 1335, 300));
    Command4 = make_button(this, QStringLiteral("すべて閉じる"), twips_rect(240, 2520, 1335, 255));
    connect(Command1, &QPushButton::clicked, this, [this] { command1_click(); });
    connect_navigation(Command3, Command2, Command4);
    apply_window_look(*this);
    load_step();
}

void Form4::load_share()
{
    drag_state = DragState::Idle;
    pi_value = 4.0 * std::atan(1.0);
    mode = ReflectionMode::Editing;
    Command1->setText(automatic_text.toString());
    Label2->setText(reshape_hint.toString());
}

void Form4::start_figure()
{
    Canvas& c = canvas();
    c.set_persistent(true);
    c.clear();
    // One unit inside the top and bottom edges of the frame the last load step set.
    axis_p1 = {0.0, frame().top - 1.0};
    axis_p2 = {0.0, frame().bottom + 1.0};
    draw_axis();
    c.set_persistent(false);
    point_a = {-4, 7};
    point_b = {-14, -1};
    point_c = {-8, -6};
    draw_triangle(c, point_a, point_b, point_c, 0.0, false);
}

void Form4::redraw_share()
{
    start_figure();
}

void Form4::draw_axis()
{
    Canvas& c = canvas();
    c.set_pen_width(axis_pen_width);
    c.draw_line(axis_p1, axis_p2, colors::black);
    // The dots take `fore_color`, black wherever the axis is drawn.
    c.set_pen_width(axis_point_pen_width);
    c.plot_point(axis_p1);
    c.plot_point(axis_p2);
}

void Form4::perpendicular_foot(WorldPoint p)
{
    foot = reflection::perpendicular_foot(p, axis_p1, axis_p2);
}

WorldPoint Form4::mirror_point(WorldPoint p)
{
    perpendicular_foot(p);
    return {2.0 * foot.x - p.x, 2.0 * foot.y - p.y};
}

void Form4::command1_click()
{
    // The button waits for a running animation to end; a click meanwhile is lost.
    if (animating())
        return;
    if (mode == ReflectionMode::Reflected) {
        undo_reflection();
        return;
    }
    // Set before the first frame: the pointer finds this mode while the frames run.
    mode = ReflectionMode::Reflected;
    Canvas& c = canvas();
    c.set_persistent(true);
    draw_triangle(c, point_a, point_b, point_c, 0.0, false);
    c.set_persistent(false);
    if (!animate_reflection(point_a, point_b, point_c))
        return;
    Command1->setText(undo_text.toString());
    Label2->setText(turn_over_hint.toString());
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
    for (double phi = -pi_value; phi <= 0.0; phi += pi_value / phase_steps) {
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
    mode = ReflectionMode::Editing;
    Canvas& c = canvas();
    c.set_persistent(true);
    c.clear();
    draw_axis();
    c.set_persistent(false);
    draw_triangle(c, point_a, point_b, point_c, 0.0, false);
    Command1->setText(automatic_text_after_undo.toString());
    Label2->setText(reshape_hint_after_undo.toString());
}

void Form4::mouse_down(WorldPoint at)
{
    // A second button pressed during a drag ends it.
    if (drag_state == DragState::Dragging) {
        drag_state = DragState::Idle;
        return;
    }
    if (mode == ReflectionMode::Reflected) {
        // Turning over starts wherever the press is; the figure stays as it is.
        drag_state = DragState::Dragging;
        return;
    }
    const auto grab = [this, at](WorldPoint& point, DragTarget target) {
        point = at;
        drag_target = target;
        drag_state = DragState::Dragging;
    };
    if (within_reach(point_a, at)) {
        grab(point_a, DragTarget::A);
    } else if (within_reach(point_b, at)) {
        grab(point_b, DragTarget::B);
    } else {
        // C and the axis points are not exclusive: each one within reach jumps to the
        // pointer, and the last of them is the one dragged on.
        if (within_reach(point_c, at))
            grab(point_c, DragTarget::C);
        if (within_reach(axis_p1, at))
            grab(axis_p1, DragTarget::AxisP1);
        if (within_reach(axis_p2, at))
            grab(axis_p2, DragTarget::AxisP2);
    }
}

void Form4::mouse_move(WorldPoint at)
{
    if (drag_state == DragState::Idle)
        return;
    if (mode == ReflectionMode::Reflected) {
        turn_image_over(at);
        return;
    }
    switch (drag_target) {
    case DragTarget::A:
        drag_vertex(point_a, at);
        break;
    case DragTarget::B:
        drag_vertex(point_b, at);
        break;
    case DragTarget::C:
        drag_vertex(point_c, at);
        break;
    case DragTarget::AxisP1:
        drag_axis_point(axis_p1, at);
        break;
    case DragTarget::AxisP2:
        drag_axis_point(axis_p2, at);
        break;
    case DragTarget::None:
        break;
    }
}

void Form4::mouse_up(WorldPoint)
{
    drag_state = DragState::Idle;
}

void Form4::drag_vertex(WorldPoint& vertex, WorldPoint at)
{
    // A point the pointer has run away from stays behind until the pointer comes back.
    if (!within_reach(vertex, at))
        return;
    Canvas& c = canvas();
    c.clear();
    vertex = at;
    draw_triangle(c, point_a, point_b, point_c, 0.0, false);
}

void Form4::drag_axis_point(WorldPoint& point, WorldPoint at)
{
    if (!within_reach(point, at))
        return;
    Canvas& c = canvas();
    c.set_persistent(true);
    c.clear();
    point = at;
    draw_axis();
    c.set_persistent(false);
    draw_triangle(c, point_a, point_b, point_c, 0.0, false);
}

void Form4::turn_image_over(WorldPoint at)
{
    // Recomputed on every move; nothing of the image is stored.
    const WorldPoint image_a = mirror_point(point_a);
    const WorldPoint image_b = mirror_point(point_b);
    const WorldPoint image_c = mirror_point(point_c);
    const double theta = reflection::pointer_phase(at, pi_value);
    Canvas& c = canvas();
    c.clear();
    // The tilt widens the sides as the figure turns towards the pupil: 4 pixels with the
    // pointer level with the centre, 6 straight below it.
    draw_triangle(c, reflection::flip_position(point_a, image_a, theta),
                  reflection::flip_position(point_b, image_b, theta),
                  reflection::flip_position(point_c, image_c, theta), theta, true);
}

} // namespace zukei
