#include "rotation/form3.h"

#include "rotation/angle_text.h"
#include "window/controls.h"
#include "window/fonts.h"
#include "window/screen_colors.h"
#include "window/text_fit.h"
#include "rotation/rotation_geometry.h"
#include "screen/triangle.h"
#include "window/window_look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <numbers>
#include <utility>

namespace zukei {

namespace {

constexpr Color trace_a_cyan{128, 255, 255};
constexpr Color trace_b_magenta{255, 128, 255};
constexpr Color trace_c_green{128, 255, 128};

// Palette entries of the traces of OA, OB and OC: blue, purple, dark green.
constexpr int trace_a_colour = 9;
constexpr int trace_b_colour = 5;
constexpr int trace_c_colour = 2;

// Every rotation is shown in thirty steps of a thirtieth of its angle.
constexpr int steps_per_rotation = 30;

// How far a vertex is moved off the vertical through O, and O off the height of a vertex
// (world units).
constexpr double nudge = 0.001;

constexpr const char* automatic_text = QT_TRANSLATE_NOOP("zukei::Form3", "回転移動（自動）");
constexpr const char* undo_text = QT_TRANSLATE_NOOP("zukei::Form3", "元に戻す");
constexpr const char* editing_instruction =
    QT_TRANSLATE_NOOP("zukei::Form3", "△ABCの形や点Oの位置を変えてみよう。");
constexpr const char* manual_instruction =
    QT_TRANSLATE_NOOP("zukei::Form3", "途中から「自動」もできます。");

QLabel* make_fitted_label(QWidget* parent, const QString& text, QRect place, const QFont& font)
{
    QLabel* label = make_label(parent, text, place, font);
    label->adjustSize();
    return label;
}

TickBox* make_trace_box(QWidget* parent, const QString& text, int top, Color background)
{
    auto* box = new TickBox(text, parent);
    box->setGeometry(twips_rect(240, top, 1095, 255));
    set_background(box, background);
    return box;
}

} // namespace

Form3::Form3(Pacer& pacer)
    : MovementScreen(pacer, tr("回転移動ver.ta"), tr("回転移動"),
                     twips_rect(1005, 1080, 13530, 8400))
{
    ui_.Label1 = make_fitted_label(this, tr("三角形の回転移動"), twips_rect(240, 240, 3360, 405),
                                   japanese_font(JapaneseFace::Mincho, 20.25));
    ui_.Label2 = make_fitted_label(this, tr("説明読んでね。"), twips_rect(240, 960, 4575, 315),
                                   japanese_font(JapaneseFace::PMincho, 15.75));
    set_text_color(ui_.Label2, screen_colors::instruction_text);
    // The instructions are sized to their text; a translated one may take the window's width.
    set_text_room(*ui_.Label2, QRect(ui_.Label2->pos(),
                                     QSize(width() - 2 * ui_.Label2->x(), ui_.Label2->height())));
    ui_.Label3 = make_label(this, tr("回転する角度"), twips_rect(7800, 120, 2565, 435),
                            japanese_font(JapaneseFace::PGothic, 21.75));
    ui_.Label3->setAlignment(Qt::AlignCenter);
    ui_.Label3->adjustSize();
    // In front of the angle box: a translated text keeps to the designed place.
    set_text_room(*ui_.Label3, twips_rect(7800, 120, 2565, 435));

    ui_.Text1 = new QLineEdit(QStringLiteral("45"), this);
    ui_.Text1->setGeometry(twips_rect(10320, 120, 1095, 510));
    ui_.Text1->setFont(japanese_font(JapaneseFace::PGothic, 24));
    ui_.Text1->setAlignment(Qt::AlignCenter);
    // Screen readers name the box by the label in front of it and read its angle as its value.
    ui_.Label3->setBuddy(ui_.Text1);
    ui_.Command2 = make_button(this, QStringLiteral("▲"), twips_rect(11400, 120, 615, 255));
    ui_.Command3 = make_button(this, QStringLiteral("▼"), twips_rect(11400, 360, 615, 255));
    ui_.Command2->setAccessibleName(tr("角度を5度増やす"));
    ui_.Command3->setAccessibleName(tr("角度を5度減らす"));

    ui_.Command1 = make_button(this, tr(automatic_text), twips_rect(240, 1320, 2415, 375),
                               screen_colors::orange, japanese_font(JapaneseFace::PGothic, 12));
    ui_.Command4 = make_button(this, tr("回転移動（手動）"), twips_rect(240, 1800, 2415, 375),
                               screen_colors::pink, japanese_font(JapaneseFace::PGothic, 12));

    ui_.Check1 = make_trace_box(this, tr("OAの軌跡"), 2280, trace_a_cyan);
    ui_.Check2 = make_trace_box(this, tr("OBの軌跡"), 2640, trace_b_magenta);
    ui_.Check3 = make_trace_box(this, tr("OCの軌跡"), 3000, trace_c_green);
    ui_.Label4 = make_label(
        this, tr("←塗りつぶしのon/off機能です。チェックを変えると次の操作から反映されます。"),
        twips_rect(1440, 2280, 1335, 975), QFont());
    ui_.Label4->setWordWrap(true);

    ui_.Command5 =
        make_button(this, tr("初期画面"), twips_rect(240, 3360, 1455, 375),
                    screen_colors::light_green, japanese_font(JapaneseFace::PGothic, 12));
    ui_.Command6 = make_button(this, tr("オープニングへ"), twips_rect(240, 3840, 1335, 255));
    ui_.Command7 = make_button(this, tr("すべて閉じる"), twips_rect(240, 4200, 1335, 255));
    connect_navigation(ui_.Command5, ui_.Command6, ui_.Command7);

    connect(ui_.Command1, &QPushButton::clicked, this, [this] { command1_click(); });
    connect(ui_.Command4, &QPushButton::clicked, this, [this] { command4_click(); });
    connect(ui_.Command2, &QPushButton::clicked, this, [this] { step_angle(5.0); });
    connect(ui_.Command3, &QPushButton::clicked, this, [this] { step_angle(-5.0); });
    connect(ui_.Text1, &QLineEdit::textChanged, this, [this] { text1_change(); });
    set_designer_names({{ui_.Label1, "Label1"},
                        {ui_.Label2, "Label2"},
                        {ui_.Label3, "Label3"},
                        {ui_.Label4, "Label4"},
                        {ui_.Text1, "Text1"},
                        {ui_.Command1, "Command1"},
                        {ui_.Command2, "Command2"},
                        {ui_.Command3, "Command3"},
                        {ui_.Command4, "Command4"},
                        {ui_.Command5, "Command5"},
                        {ui_.Command6, "Command6"},
                        {ui_.Command7, "Command7"},
                        {ui_.Check1, "Check1"},
                        {ui_.Check2, "Check2"},
                        {ui_.Check3, "Check3"}});

    apply_window_look(*this);
    load_step();
}

void Form3::load_share()
{
    drag_state_ = DragState::Idle;
    mode_ = RotationMode::Editing;
    current_angle_ = 0.0;
    step_count_ = 0;
    ui_.Command1->setText(fitted(*ui_.Command1, tr(automatic_text)));
    set_instruction(tr(editing_instruction));
}

void Form3::start_figure()
{
    point_a_ = {16.0, -1.0};
    point_b_ = {1.0, -9.0};
    point_c_ = {14.0, -9.0};
    point_o_ = {-2.0, -5.9};
    canvas().clear();
    draw_figure();
}

void Form3::redraw_share()
{
    clear_both_layers();
    draw_figure();
}

void Form3::show_manual_button()
{
    ui_.Command4->show();
}

void Form3::presenter_step()
{
    if (!ui_.Command4->isHidden())
        ui_.Command4->click();
}

void Form3::set_instruction(const QString& text)
{
    ui_.Label2->setText(fitted(*ui_.Label2, text));
    ui_.Label2->adjustSize();
}

void Form3::read_angle()
{
    rotation_angle_ = std::numbers::pi * (angle_degrees(ui_.Text1->text()) / 180.0);
}

void Form3::text1_change()
{
    if (const auto corrected = angle_text_correction(ui_.Text1->text())) {
        // Setting the text raises this reaction once more, with a text in range.
        ui_.Text1->setText(*corrected);
        // The next key the pupil types replaces the corrected value instead of being added
        // to it, so that typing "-10" ends as "0" rather than "00".
        ui_.Text1->selectAll();
    }
}

void Form3::step_angle(double delta)
{
    ui_.Text1->setText(stepped_angle_text(ui_.Text1->text(), delta));
}

// Clicks on the movement buttons while an animation runs are ignored: the animation keeps
// its angle, its offsets and its end, and the texts stay those of the Rotating mode.
void Form3::command1_click()
{
    if (animating())
        return;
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

void Form3::command4_click()
{
    // The button is hidden in the Rotated mode and after a load step that found it hidden
    // there; a click that reaches it all the same (from the program, or a key on a focus
    // left behind on it) is refused.
    if (animating() || mode_ == RotationMode::Rotated || ui_.Command4->isHidden())
        return;
    if (mode_ == RotationMode::Editing)
        begin_rotation(tr(manual_instruction));

    const double step = rotation_angle_ / steps_per_rotation;
    const WorldPoint da = point_a_ - point_o_;
    const WorldPoint db = point_b_ - point_o_;
    const WorldPoint dc = point_c_ - point_o_;
    current_angle_ += step;
    ++step_count_;
    canvas().clear();
    draw_turned(current_angle_, da, db, dc);
    if (step_count_ >= steps_per_rotation) {
        finish_rotation(da, db, dc);
        current_angle_ = 0.0;
        step_count_ = 0;
    }
}

void Form3::begin_rotation(const QString& instruction)
{
    mode_ = RotationMode::Rotating;
    canvas().set_persistent(true);
    draw_figure();
    canvas().set_persistent(false);
    set_instruction(instruction);
    read_angle();
}

void Form3::animate()
{
    const double step = rotation_angle_ / steps_per_rotation;
    const WorldPoint da = point_a_ - point_o_;
    const WorldPoint db = point_b_ - point_o_;
    const WorldPoint dc = point_c_ - point_o_;
    const double end = rotation_angle_;
    const Animation running(*this);
    // The frames run while the running sum has not passed the angle. A step of 0 (an angle
    // of 0, or one so small that its thirtieth rounds to 0) would never pass it: then no
    // frame is drawn and the image at the full angle follows at once. Any positive step
    // passes it: in 29 or 30 frames, a few more only for angles near the smallest a double
    // holds, whose thirtieth is coarsely rounded.
    if (step > 0.0) {
        for (double t = current_angle_; t <= end; t += step) {
            canvas().clear();
            draw_turned(t, da, db, dc);
            // A nested "初期画面", "オープニングへ" or resize has rebuilt the screen, or the
            // program is ending: nothing more is drawn and the end steps are skipped.
            if (!frame_pause())
                return;
        }
    }
    finish_rotation(da, db, dc);
}

void Form3::finish_rotation(WorldPoint da, WorldPoint db, WorldPoint dc)
{
    // The running sum's last value is off by rounding; the image stands at the full angle.
    canvas().clear();
    draw_turned(rotation_angle_, da, db, dc);
    ui_.Command1->setText(fitted(*ui_.Command1, tr(undo_text)));
    ui_.Command4->hide();
    mode_ = RotationMode::Rotated;
}

void Form3::undo()
{
    mode_ = RotationMode::Editing;
    clear_both_layers();
    draw_figure();
    ui_.Command1->setText(fitted(*ui_.Command1, tr(automatic_text)));
    set_instruction(tr(editing_instruction));
    ui_.Command4->show();
    step_count_ = 0;
    current_angle_ = 0.0;
    drag_state_ = DragState::Idle;
}

void Form3::draw_figure()
{
    draw_triangle(canvas(), point_a_, point_b_, point_c_, false);
    draw_centre(point_o_);
}

void Form3::draw_centre(WorldPoint o)
{
    // Printed with the black 20-point text that draw_triangle leaves behind.
    canvas().set_text_position({o.x + 0.3, o.y - 0.3});
    canvas().print_text(QStringLiteral("O"));
    canvas().set_pen_width(10);
    canvas().plot_point(o, colors::black);
    canvas().set_pen_width(1);
}

void Form3::draw_turned(double t, WorldPoint da, WorldPoint db, WorldPoint dc)
{
    const WorldPoint o = point_o_;
    const WorldPoint a = o + rotation::turned_offset(da, t);
    const WorldPoint b = o + rotation::turned_offset(db, t);
    const WorldPoint c = o + rotation::turned_offset(dc, t);
    draw_triangle(canvas(), a, b, c, true);
    canvas().set_dash_style(DashStyle::dot);
    draw_trace(point_a_, a, o, trace_a_colour, ui_.Check1->isChecked(), t);
    draw_trace(point_b_, b, o, trace_b_colour, ui_.Check2->isChecked(), t);
    draw_trace(point_c_, c, o, trace_c_colour, ui_.Check3->isChecked(), t);
}

void Form3::draw_trace(WorldPoint& p, WorldPoint image, WorldPoint o, int colour, bool filled,
                       double turned)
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

    if (filled)
        canvas().set_fill_style(FillStyle::upward_diagonal);
    canvas().set_dash_style(DashStyle::dot);
    canvas().set_fill_color(palette_color(colour));
    const rotation::TraceSector sector = rotation::trace_sector(from, to, turned);
    canvas().draw_circle(o, radius, palette_color(colour), sector.start, sector.end);
    canvas().set_pen_width(1);
    canvas().set_fill_style(FillStyle::transparent);
}

WorldPoint* Form3::dragged_point()
{
    switch (drag_target_) {
    case DragTarget::A:
        return &point_a_;
    case DragTarget::B:
        return &point_b_;
    case DragTarget::C:
        return &point_c_;
    case DragTarget::O:
        return &point_o_;
    case DragTarget::None:
        break;
    }
    return nullptr;
}

void Form3::mouse_down(WorldPoint at)
{
    // A second button pressed while one is held ends the drag.
    if (drag_state_ == DragState::Dragging) {
        drag_state_ = DragState::Idle;
        return;
    }
    if (mode_ != RotationMode::Editing)
        return;
    // Where the circles overlap A wins over B, B over C and C over O.
    const std::pair<WorldPoint*, DragTarget> order[] = {{&point_a_, DragTarget::A},
                                                        {&point_b_, DragTarget::B},
                                                        {&point_c_, DragTarget::C},
                                                        {&point_o_, DragTarget::O}};
    for (const auto& [point, target] : order) {
        if (within_reach(*point, at)) {
            // The point jumps to the pointer now; the figure shows it at the first move.
            *point = placed(at);
            drag_target_ = target;
            drag_state_ = DragState::Dragging;
            return;
        }
    }
}

void Form3::mouse_move(WorldPoint at)
{
    if (drag_state_ == DragState::Idle || mode_ != RotationMode::Editing)
        return;
    WorldPoint* point = dragged_point();
    // A jerk that leaves the pointer out of reach leaves the point behind; it follows again
    // when the pointer comes back to it.
    if (!point || !within_reach(*point, at))
        return;
    canvas().clear();
    *point = placed(at);
    // O dropped exactly level with a vertex is lifted off that height, so that a drag of O
    // never gives a trace the start direction 0, whose negation cannot ask for the radius.
    // A vertex dragged level with O stays where it is.
    if (drag_target_ == DragTarget::O &&
        (point_o_.y == point_a_.y || point_o_.y == point_b_.y || point_o_.y == point_c_.y))
        point_o_.y += nudge;
    draw_figure();
}

void Form3::mouse_up(WorldPoint)
{
    drag_state_ = DragState::Idle;
}

} // namespace zukei
