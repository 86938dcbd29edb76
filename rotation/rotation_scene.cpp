#include "rotation/rotation_scene.h"

#include "rotation/angle_text.h"
#include "rotation/rotation_geometry.h"
#include "rotation/rotation_marks.h"
#include "rotation/turn_direction.h"
#include "screen/triangle.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace zukei {

using rotation::steps_per_rotation;

namespace {

// Palette entries of the traces of OA, OB and OC: blue, purple, dark green.
constexpr int trace_a_colour = 9;
constexpr int trace_b_colour = 5;
constexpr int trace_c_colour = 2;

constexpr Stroke centre_stroke{colors::black, 10};

// Width of the arrowheads on the traces, pixels: solid, unlike the dotted arcs.
constexpr int turn_head_width = 2;
// Where the angle reached goes: under the angle box, from the frame's top right corner.
constexpr WorldPoint angle_reached_offset{-9.5, -2.2};

// How far a vertex straight above or below O is moved off the vertical (world units).
constexpr double nudge = 0.001;

constexpr const char* automatic_text = QT_TRANSLATE_NOOP("zukei::Form3", "回転移動（自動）");
constexpr const char* undo_text = QT_TRANSLATE_NOOP("zukei::Form3", "元に戻す");
constexpr const char* editing_hint =
    QT_TRANSLATE_NOOP("zukei::Form3", "△ABCの形や点Oの位置を変えてみよう。");
constexpr const char* manual_hint =
    QT_TRANSLATE_NOOP("zukei::Form3", "途中から「自動」もできます。");

} // namespace

RotationScene::RotationScene(Canvas& canvas, Animator& animator) : Scene(canvas, animator)
{
    set_controls({tr(automatic_text), tr("説明読んでね。"), true});
}

void RotationScene::load_share()
{
    // A drag cut short by a resize keeps what it did, as one step.
    if (drag_.dragging()) {
        drag_.release();
        step_.close(undo_stack(), shape());
    }
    mode_ = RotationMode::Editing;
    current_angle_ = 0.0;
    step_count_ = 0;
    set_controls({tr(automatic_text), tr(editing_hint), controls().manual_shown});
}

void RotationScene::start_figure()
{
    const figure::Rotation start = prepared_.value_or(figure::Rotation{
        {16.0, -1.0}, {1.0, -9.0}, {14.0, -9.0}, {-2.0, -5.9}, 45.0, std::nullopt});
    point_a_ = start.a;
    point_b_ = start.b;
    point_c_ = start.c;
    point_o_ = start.o;
    canvas().clear_overlay();
    draw_figure(Layer::overlay);
}

figure::Shape RotationScene::shown_figure() const
{
    return figure::Rotation{point_a_,
                            point_b_,
                            point_c_,
                            point_o_,
                            angle_degrees(angle_text_),
                            prepared_ ? prepared_->clockwise : std::nullopt};
}

bool RotationScene::prepare(const figure::Shape& shape)
{
    const auto* figure = std::get_if<figure::Rotation>(&shape);
    if (!figure)
        return false;
    prepared_ = *figure;
    angle_text_ = plain_decimal(figure->angle);
    return true;
}

void RotationScene::restore(const RotationShape& shape)
{
    point_a_ = shape.a;
    point_b_ = shape.b;
    point_c_ = shape.c;
    point_o_ = shape.o;
    canvas().clear_overlay();
    draw_figure(Layer::overlay);
}

void RotationScene::open_step()
{
    step_.close(undo_stack(), shape());
    drag_.release();
    step_.open(shape());
}

void RotationScene::close_step()
{
    step_.close(undo_stack(), shape());
}

void RotationScene::redraw()
{
    canvas().clear_all();
    draw_figure(Layer::overlay);
}

void RotationScene::read_angle()
{
    rotation_angle_ = std::numbers::pi * (angle_degrees(angle_text_) / 180.0);
}

// The window ignores the movement buttons while an animation runs, so that the animation
// keeps its angle, its offsets and its end, and the texts stay those of the `Rotating` mode.
void RotationScene::automatic()
{
    switch (mode_) {
    case RotationMode::Editing:
        begin_rotation(QString());
        current_angle_ = rotation_angle_ / steps_per_rotation;
        animate();
        break;
    case RotationMode::Rotating:
        animate();
        break;
    case RotationMode::Rotated:
        undo();
        break;
    }
}

void RotationScene::manual_step()
{
    // Hidden in the `Rotated` mode and after a load step that found it hidden there; a press
    // that reaches it all the same (a key on a focus left behind on it) is refused.
    if (mode_ == RotationMode::Rotated || !controls().manual_shown)
        return;
    if (mode_ == RotationMode::Editing)
        begin_rotation(tr(manual_hint));

    const double step = rotation_angle_ / steps_per_rotation;
    // Each step of a press is drawn as its own press would draw it: the angles are the same
    // running sum, and a vertex moved off the vertical through O by one is moved for the next.
    WorldPoint da;
    WorldPoint db;
    WorldPoint dc;
    for (int i = 0; i < steps_per_press() && step_count_ < steps_per_rotation; ++i) {
        da = point_a_ - point_o_;
        db = point_b_ - point_o_;
        dc = point_c_ - point_o_;
        current_angle_ += step;
        ++step_count_;
        canvas().replace_overlay([&] { draw_turned(current_angle_, da, db, dc); });
    }
    if (step_count_ >= steps_per_rotation) {
        finish_rotation(da, db, dc);
        current_angle_ = 0.0;
        step_count_ = 0;
    }
}

void RotationScene::begin_rotation(const QString& hint)
{
    mode_ = RotationMode::Rotating;
    draw_figure(Layer::persistent);
    set_hint(hint);
    read_angle();
    turning_clockwise_ = clockwise_;
}

WorldPoint RotationScene::turned_image(WorldPoint p, double t) const
{
    return rotation::turned_point(p, point_o_, turning_clockwise_ ? -t : t);
}

void RotationScene::animate()
{
    const WorldPoint da = point_a_ - point_o_;
    const WorldPoint db = point_b_ - point_o_;
    const WorldPoint dc = point_c_ - point_o_;
    std::vector<double> angles = rotation::frame_angles(current_angle_, rotation_angle_);
    const int frames = int(angles.size());
    run({frames,
         [this, angles = std::move(angles), da, db, dc](int k) {
             // A frame differs from the last in the turned triangle and the sectors' new
             // slices; only those are drawn again.
             canvas().replace_overlay([&] { draw_turned(angles[std::size_t(k)], da, db, dc); });
         },
         [this, da, db, dc] { finish_rotation(da, db, dc); }});
}

void RotationScene::finish_rotation(WorldPoint da, WorldPoint db, WorldPoint dc)
{
    // The running sum's last value is off by rounding; the image stands at the full angle.
    canvas().replace_overlay([&] { draw_turned(rotation_angle_, da, db, dc); });
    set_controls({tr(undo_text), controls().hint, false});
    mode_ = RotationMode::Rotated;
}

void RotationScene::undo()
{
    mode_ = RotationMode::Editing;
    canvas().clear_all();
    draw_figure(Layer::overlay);
    set_controls({tr(automatic_text), tr(editing_hint), true});
    step_count_ = 0;
    current_angle_ = 0.0;
    drag_.release();
}

void RotationScene::draw_figure(Layer layer)
{
    draw_triangle(canvas(), layer, point_a_, point_b_, point_c_, false);
    draw_centre(layer, point_o_);
    if (layer == Layer::overlay && measuring())
        rotation::draw_marks(canvas(), layer, {point_a_, point_b_, point_c_}, point_o_, nullptr,
                             0.0);
}

void RotationScene::show_measuring()
{
    canvas().clear_overlay();
    if (mode_ == RotationMode::Editing) {
        draw_figure(Layer::overlay);
        return;
    }
    // The turned triangle as the last step or the end of the rotation left it.
    draw_turned(mode_ == RotationMode::Rotated ? rotation_angle_ : current_angle_,
                point_a_ - point_o_, point_b_ - point_o_, point_c_ - point_o_);
}

void RotationScene::draw_centre(Layer layer, WorldPoint o)
{
    canvas().text(layer, {o.x + 0.3, o.y - 0.3}, QStringLiteral("O"), label_style);
    canvas().dot(layer, o, centre_stroke);
}

void RotationScene::draw_turned(double t, WorldPoint da, WorldPoint db, WorldPoint dc)
{
    const WorldPoint o = point_o_;
    const double turn = turning_clockwise_ ? -t : t;
    const WorldPoint a = o + rotation::turned_offset(da, turn);
    const WorldPoint b = o + rotation::turned_offset(db, turn);
    const WorldPoint c = o + rotation::turned_offset(dc, turn);
    draw_triangle(canvas(), Layer::overlay, a, b, c, true);
    draw_trace(point_a_, a, o, trace_a_colour, ticks_.a, t);
    draw_trace(point_b_, b, o, trace_b_colour, ticks_.b, t);
    draw_trace(point_c_, c, o, trace_c_colour, ticks_.c, t);
    if (measuring()) {
        const Vertices image{a, b, c};
        rotation::draw_marks(canvas(), Layer::overlay, {point_a_, point_b_, point_c_}, o, &image,
                             t);
    }
    if (!turn_display_)
        return;
    draw_turn_head(o + da, o, trace_a_colour, t);
    draw_turn_head(o + db, o, trace_b_colour, t);
    draw_turn_head(o + dc, o, trace_c_colour, t);
    const double degrees = 180.0 / std::numbers::pi;
    const WorldPoint corner{frame().right + angle_reached_offset.x,
                            frame().top + angle_reached_offset.y};
    canvas().text(Layer::overlay, corner,
                  rotation::angle_so_far(t * degrees, rotation_angle_ * degrees), label_style);
}

void RotationScene::draw_turn_head(WorldPoint p, WorldPoint o, int colour, double turned)
{
    const std::optional<rotation::TurnHead> head =
        rotation::turn_head(p, o, turned, turning_clockwise_);
    if (!head)
        return;
    const Stroke stroke{palette_color(colour), turn_head_width};
    canvas().line(Layer::overlay, head->first, head->tip, stroke);
    canvas().line(Layer::overlay, head->second, head->tip, stroke);
}

void RotationScene::draw_trace(WorldPoint& p, WorldPoint image, WorldPoint o, int colour,
                               bool hatched, double turned)
{
    const double radius = std::sqrt((p.x - o.x) * (p.x - o.x) + (p.y - o.y) * (p.y - o.y));
    // Straight above or below O the direction's quotient has no value; the stored vertex
    // keeps the shift, the image point is the caller's copy.
    if (p.x == o.x)
        p.x += nudge;
    const double from = rotation::trace_direction(p, o);
    if (image.x == o.x)
        image.x += nudge;
    const double to = rotation::trace_direction(image, o);

    const Color ink = palette_color(colour);
    // One pixel wide: a wider stroke would be drawn solid.
    const Stroke outline{ink, 1, DashStyle::dot};
    const rotation::TraceSector sector =
        rotation::swept_sector(from, to, turned, turning_clockwise_);
    canvas().arc(Layer::overlay, o, radius, sector.start, sector.end, outline, Radii::both,
                 hatched ? Fill::hatched(ink) : Fill::none());
}

MovementStage RotationScene::stage() const
{
    switch (mode_) {
    case RotationMode::Editing:
        return MovementStage::editing;
    case RotationMode::Rotating:
        return MovementStage::moving;
    case RotationMode::Rotated:
        break;
    }
    return MovementStage::moved;
}

double RotationScene::angle_to_turn() const
{
    if (mode_ != RotationMode::Editing)
        return rotation_angle_;
    return std::numbers::pi * (angle_degrees(angle_text_) / 180.0);
}

std::optional<std::array<WorldPoint, 3>> RotationScene::image() const
{
    const double t = angle_to_turn();
    const WorldPoint o = point_o_;
    return std::array<WorldPoint, 3>{o + rotation::turned_offset(point_a_ - o, t),
                                     o + rotation::turned_offset(point_b_ - o, t),
                                     o + rotation::turned_offset(point_c_ - o, t)};
}

std::vector<WorldPoint> RotationScene::reach() const
{
    // The traces are arcs about O: points along them every few degrees hold them, and the
    // triangle turned to each of those angles lies between.
    constexpr int samples = 72;
    const double t = angle_to_turn();
    const WorldPoint o = point_o_;
    std::vector<WorldPoint> out{o, o + WorldPoint{0.3, -0.3}};
    for (WorldPoint p : {point_a_, point_b_, point_c_}) {
        for (int k = 0; k <= samples; ++k) {
            const WorldPoint turned = o + rotation::turned_offset(p - o, t * k / samples);
            out.push_back(turned);
            if (k == 0 || k == samples)
                out.push_back(turned + label_offset);
        }
    }
    return out;
}

void RotationScene::mouse_down(WorldPoint at)
{
    if (drag_.press_ends_drag()) {
        close_step();
        return;
    }
    if (mode_ != RotationMode::Editing)
        return;
    step_.open(shape());
    // Where the circles overlap A wins over B, B over C and C over O. The point jumps to the
    // pointer now; the figure shows it at the first move.
    const std::pair<WorldPoint*, DragTarget> order[] = {{&point_a_, DragTarget::A},
                                                        {&point_b_, DragTarget::B},
                                                        {&point_c_, DragTarget::C},
                                                        {&point_o_, DragTarget::O}};
    for (const auto& [point, target] : order) {
        if (drag_.grab(*point, target, at, grid()))
            return;
    }
    close_step();
}

void RotationScene::mouse_move(WorldPoint at)
{
    if (!drag_.dragging() || mode_ != RotationMode::Editing)
        return;
    // A jerk that leaves the pointer out of reach leaves the point behind; it follows again
    // when the pointer comes back to it.
    if (!drag_.follow(at, grid()))
        return;
    canvas().clear_overlay();
    draw_figure(Layer::overlay);
}

void RotationScene::mouse_up(WorldPoint)
{
    drag_.release();
    close_step();
}

QString RotationScene::mode_name() const
{
    switch (mode_) {
    case RotationMode::Editing:
        return QStringLiteral("Editing");
    case RotationMode::Rotating:
        return QStringLiteral("Rotating");
    case RotationMode::Rotated:
        return QStringLiteral("Rotated");
    }
    return {};
}

} // namespace zukei
