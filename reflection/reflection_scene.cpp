#include "reflection/reflection_scene.h"

#include "reflection/mirror_geometry.h"
#include "reflection/reflection_marks.h"
#include "screen/triangle.h"

#include <cstddef>
#include <numbers>
#include <vector>

namespace zukei {

namespace {

constexpr Stroke axis_stroke{colors::black, 2};
constexpr Stroke axis_point_stroke{colors::black, 10};
constexpr Stroke guide_stroke{colors::blue, 1, DashStyle::dot};
/// The phase of the animation runs from -pi to 0 in this many steps, one frame each.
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

/// The phase of each frame of the animation, in radians: summed step by step from -pi in
/// steps of pi/40, which lands exactly on 0 after the fortieth step and so makes 41 frames,
/// the last at the mirror place.
const std::vector<double>& animation_phases()
{
    static const std::vector<double> phases = [] {
        std::vector<double> out;
        for (double phi = -std::numbers::pi; phi <= 0.0; phi += std::numbers::pi / phase_steps)
            out.push_back(phi);
        return out;
    }();
    return phases;
}

} // namespace

ReflectionScene::ReflectionScene(Canvas& canvas, Animator& animator) : Scene(canvas, animator) {}

void ReflectionScene::set_point(DragTarget which, WorldPoint at)
{
    if (WorldPoint* p = point(which))
        *p = at;
}

WorldPoint* ReflectionScene::point(DragTarget target)
{
    switch (target) {
    case DragTarget::A:
        return &point_a_;
    case DragTarget::B:
        return &point_b_;
    case DragTarget::C:
        return &point_c_;
    case DragTarget::AxisP1:
        return &axis_p1_;
    case DragTarget::AxisP2:
        return &axis_p2_;
    case DragTarget::None:
        break;
    }
    return nullptr;
}

void ReflectionScene::load_share()
{
    // A drag cut short by a resize keeps what it did, as one step.
    if (drag_.dragging()) {
        drag_.release();
        step_.close(undo_stack(), shape());
    }
    mode_ = ReflectionMode::Editing;
    show_texts(automatic_text, reshape_hint);
}

void ReflectionScene::start_figure()
{
    canvas().clear_all();
    // The axis one unit inside the top and bottom edges of the frame the last load step set.
    const figure::Reflection start = prepared_.value_or(figure::Reflection{
        {-4, 7}, {-14, -1}, {-8, -6}, {0.0, frame().top - 1.0}, {0.0, frame().bottom + 1.0}});
    axis_p1_ = start.axis_p1;
    axis_p2_ = start.axis_p2;
    draw_axis(Layer::persistent);
    point_a_ = start.a;
    point_b_ = start.b;
    point_c_ = start.c;
    draw_triangle_abc();
}

void ReflectionScene::restore(const ReflectionShape& shape)
{
    point_a_ = shape.a;
    point_b_ = shape.b;
    point_c_ = shape.c;
    axis_p1_ = shape.axis_p1;
    axis_p2_ = shape.axis_p2;
    // As a drag of an axis point draws it; a drag of a vertex leaves the same axis beneath.
    canvas().clear_all();
    draw_axis(Layer::persistent);
    draw_triangle_abc();
}

void ReflectionScene::open_step()
{
    step_.close(undo_stack(), shape());
    drag_.release();
    step_.open(shape());
}

void ReflectionScene::close_step()
{
    step_.close(undo_stack(), shape());
}

void ReflectionScene::redraw()
{
    start_figure();
}

figure::Shape ReflectionScene::shown_figure() const
{
    return figure::Reflection{point_a_, point_b_, point_c_, axis_p1_, axis_p2_};
}

bool ReflectionScene::prepare(const figure::Shape& shape)
{
    const auto* figure = std::get_if<figure::Reflection>(&shape);
    if (!figure)
        return false;
    prepared_ = *figure;
    return true;
}

void ReflectionScene::draw_axis(Layer layer)
{
    Canvas& c = canvas();
    c.line(layer, axis_p1_, axis_p2_, axis_stroke);
    c.dot(layer, axis_p1_, axis_point_stroke);
    c.dot(layer, axis_p2_, axis_point_stroke);
}

void ReflectionScene::draw_triangle_abc()
{
    draw_triangle(canvas(), Layer::overlay, point_a_, point_b_, point_c_, 0.0, false);
    draw_marks(std::nullopt);
}

void ReflectionScene::draw_marks(std::optional<double> phase)
{
    if (measuring())
        reflection::draw_marks(canvas(), Layer::overlay, {point_a_, point_b_, point_c_}, axis_p1_,
                               axis_p2_, phase);
}

void ReflectionScene::show_measuring()
{
    if (mode_ == ReflectionMode::Editing) {
        canvas().clear_overlay();
        draw_triangle_abc();
        return;
    }
    if (turned_over_) {
        show_turned_over(*turned_over_);
        return;
    }
    // As the animation's last frame left it: the image at the mirror place.
    canvas().clear_overlay();
    const Vertices from{point_a_, point_b_, point_c_};
    Vertices image;
    for (std::size_t i = 0; i < from.size(); ++i)
        image[i] = reflection::mirror_point(from[i], axis_p1_, axis_p2_);
    draw_triangle(canvas(), Layer::overlay, image[0], image[1], image[2], 0.0, true);
    draw_guide_segments(Layer::overlay, from, image);
    draw_marks(0.0);
}

void ReflectionScene::draw_guide_segments(Layer layer, const Vertices& from, const Vertices& to)
{
    for (std::size_t i = 0; i < from.size(); ++i)
        canvas().line(layer, from[i], to[i], guide_stroke);
}

void ReflectionScene::show_texts(const char* button_text, const char* hint_text)
{
    set_controls({tr(button_text), tr(hint_text), controls().manual_shown});
}

void ReflectionScene::automatic()
{
    if (mode_ == ReflectionMode::Reflected) {
        undo_reflection();
        return;
    }
    // Set before the first frame: the pointer finds this mode while the frames run.
    mode_ = ReflectionMode::Reflected;
    turned_over_.reset();
    draw_triangle(canvas(), Layer::persistent, point_a_, point_b_, point_c_, 0.0, false);
    animate_reflection();
}

void ReflectionScene::animate_reflection()
{
    // The figure and its mirror images as they are at the click; the frames turn these over.
    const Vertices from{point_a_, point_b_, point_c_};
    Vertices image;
    for (std::size_t i = 0; i < from.size(); ++i)
        image[i] = reflection::mirror_point(from[i], axis_p1_, axis_p2_);
    const auto draw_phase = [this, from, image](Layer layer, double phi) {
        Vertices turned;
        for (std::size_t i = 0; i < from.size(); ++i)
            turned[i] = reflection::flip_position(from[i], image[i], phi);
        draw_triangle(canvas(), layer, turned[0], turned[1], turned[2], 0.0, true);
        draw_guide_segments(layer, from, turned);
        if (layer == Layer::overlay)
            draw_marks(phi);
    };
    run({int(animation_phases().size()),
         [this, draw_phase](int frame) {
             canvas().clear_overlay();
             draw_phase(Layer::overlay, animation_phases()[std::size_t(frame)]);
         },
         [this, draw_phase] {
             // The overlay keeps the last frame; the construction goes beneath it.
             draw_phase(Layer::persistent, animation_phases().back());
             show_texts(undo_text, turn_over_hint);
         }});
}

void ReflectionScene::undo_reflection()
{
    mode_ = ReflectionMode::Editing;
    canvas().clear_all();
    draw_axis(Layer::persistent);
    draw_triangle_abc();
    show_texts(automatic_text_after_undo, reshape_hint_after_undo);
}

MovementStage ReflectionScene::stage() const
{
    if (mode_ == ReflectionMode::Editing)
        return MovementStage::editing;
    // The mode is set as the animation starts.
    return animating() ? MovementStage::moving : MovementStage::moved;
}

std::optional<std::array<WorldPoint, 3>> ReflectionScene::image() const
{
    return std::array<WorldPoint, 3>{reflection::mirror_point(point_a_, axis_p1_, axis_p2_),
                                     reflection::mirror_point(point_b_, axis_p1_, axis_p2_),
                                     reflection::mirror_point(point_c_, axis_p1_, axis_p2_)};
}

std::vector<WorldPoint> ReflectionScene::reach() const
{
    // Turning over, by the animation or the pointer, keeps each vertex on its way to its
    // mirror image.
    std::vector<WorldPoint> out{axis_p1_, axis_p2_};
    const auto image_points = *image();
    const WorldPoint from[] = {point_a_, point_b_, point_c_};
    for (std::size_t i = 0; i < 3; ++i) {
        for (WorldPoint p : {from[i], image_points[i]}) {
            out.push_back(p);
            out.push_back(p + label_offset);
        }
    }
    return out;
}

void ReflectionScene::show_figure()
{
    canvas().clear_all();
    draw_axis(Layer::persistent);
    draw_triangle_abc();
}

void ReflectionScene::mouse_down(WorldPoint at)
{
    if (drag_.press_ends_drag()) {
        close_step();
        return;
    }
    if (mode_ == ReflectionMode::Reflected) {
        // Turning over starts wherever the press is; the figure stays as it is.
        drag_.hold();
        return;
    }
    step_.open(shape());
    if (drag_.grab(point_a_, DragTarget::A, at, grid()) ||
        drag_.grab(point_b_, DragTarget::B, at, grid()))
        return;
    // C and the axis points are not exclusive: each one within reach jumps to the pointer,
    // and the last of them is the one dragged on.
    drag_.grab(point_c_, DragTarget::C, at, grid());
    drag_.grab(axis_p1_, DragTarget::AxisP1, at, grid());
    drag_.grab(axis_p2_, DragTarget::AxisP2, at, grid());
    if (!drag_.dragging())
        close_step();
}

void ReflectionScene::mouse_move(WorldPoint at)
{
    if (!drag_.dragging())
        return;
    if (mode_ == ReflectionMode::Reflected) {
        turn_image_over(at);
        return;
    }
    const DragTarget target = drag_.target();
    if (!drag_.follow(at, grid()))
        return;
    if (target == DragTarget::AxisP1 || target == DragTarget::AxisP2) {
        canvas().clear_all();
        draw_axis(Layer::persistent);
    } else {
        canvas().clear_overlay();
    }
    draw_triangle_abc();
}

void ReflectionScene::mouse_up(WorldPoint)
{
    drag_.release();
    close_step();
}

void ReflectionScene::turn_image_over(WorldPoint at)
{
    show_turned_over(reflection::pointer_phase(at));
}

void ReflectionScene::show_turned_over(double theta)
{
    turned_over_ = theta;
    // Recomputed on every move; nothing of the image is stored.
    const auto turned = [this, theta](WorldPoint p) {
        return reflection::flip_position(p, reflection::mirror_point(p, axis_p1_, axis_p2_), theta);
    };
    canvas().clear_overlay();
    // The tilt widens the sides as the figure turns towards the pupil: 4 pixels with the
    // pointer level with the centre, 6 straight below it.
    draw_triangle(canvas(), Layer::overlay, turned(point_a_), turned(point_b_), turned(point_c_),
                  theta, true);
    // The construction beneath is measured, not the image the pointer turns.
    draw_marks(0.0);
}

QString ReflectionScene::mode_name() const
{
    switch (mode_) {
    case ReflectionMode::Editing:
        return QStringLiteral("Editing");
    case ReflectionMode::Reflected:
        return QStringLiteral("Reflected");
    }
    return {};
}

} // namespace zukei
