#include "tests/exerciser/mode_tables.h"

#include "rotation/angle_text.h"
#include "window/controls.h"
#include "app/form1.h"
#include "translation/form2.h"
#include "rotation/form3.h"
#include "reflection/form4.h"
#include "tests/translation/form2_mode_table.h"
#include "tests/rotation/form3_mode_table.h"
#include "tests/reflection/form4_mode_table.h"
#include "tests/support/layers.h"
#include "reflection/mirror_geometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zukei::exerciser {

using test::name_of;

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool finite(WorldPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void check_points(QStringList& faults, const char* screen,
                  std::initializer_list<std::pair<const char*, WorldPoint>> points)
{
    for (const auto& [name, p] : points) {
        if (!finite(p))
            faults << QStringLiteral("%1: %2 is not finite (%3, %4)")
                          .arg(QLatin1String(screen), QLatin1String(name))
                          .arg(p.x)
                          .arg(p.y);
    }
}

template <class Mode>
void check_table(QStringList& faults, const char* screen,
                 const std::vector<test::ModeRow<Mode>>& rows, Mode mode, const QString& command1,
                 const QPushButton* manual, const QString& label2)
{
    const bool shown = manual && !manual->isHidden();
    if (test::in_mode_table(rows, mode, command1, manual ? std::optional(shown) : std::nullopt,
                            label2))
        return;
    faults << QStringLiteral("%1: mode %2 with Command1 %3, manual button %4, Label2 %5 is in "
                             "no row of the mode table")
                  .arg(QLatin1String(screen), QLatin1String(name_of(mode)), quoted(command1),
                       manual ? (shown ? QStringLiteral("shown") : QStringLiteral("hidden"))
                              : QStringLiteral("none"),
                       quoted(label2));
}

} // namespace

QStringList form1_faults(const Form1& form)
{
    QStringList faults;
    const TickBox* boxes[] = {form.ui().translation_box, form.ui().rotation_box,
                              form.ui().reflection_box};
    int ticked = 0;
    int chosen = 0;
    const Movement movements[] = {Movement::Translation, Movement::Rotation, Movement::Reflection};
    Movement chosen_movement = Movement::None;
    for (int i = 0; i < 3; ++i) {
        const bool on = boxes[i]->isChecked();
        const QColor want = on ? QColor(0, 255, 0) : QColor(255, 255, 255);
        const QColor have = boxes[i]->palette().color(boxes[i]->backgroundRole());
        if (have != want)
            faults << QStringLiteral("Form1: Check%1 is %2 but its background is %3")
                          .arg(i + 1)
                          .arg(on ? QStringLiteral("ticked") : QStringLiteral("unticked"),
                               have.name());
        if (on) {
            ++ticked;
            chosen = i + 1;
            chosen_movement = movements[i];
        }
    }
    if (ticked > 1)
        faults << QStringLiteral("Form1: %1 boxes ticked").arg(ticked);
    if (ticked <= 1 && form.selected_movement() != chosen_movement)
        faults << QStringLiteral("Form1: selected_movement is %1 with box %2 ticked")
                      .arg(int(form.selected_movement()))
                      .arg(chosen);
    return faults;
}

QStringList form2_faults(const Form2& form)
{
    QStringList faults = screen_faults(form);
    check_table(faults, "Form2", test::translation_mode_table(), form.scene().mode(),
                form.ui().automatic_button->text(), form.ui().manual_button,
                form.ui().hint->text());
    const bool stepping = form.scene().mode() == TranslationMode::Stepping;
    if (stepping ? (form.scene().step_count() < 1 || form.scene().step_count() > 29)
                 : form.scene().step_count() != 0)
        faults << QStringLiteral("Form2: step_count %1 in mode %2")
                      .arg(form.scene().step_count())
                      .arg(QLatin1String(name_of(form.scene().mode())));
    check_points(faults, "Form2",
                 {{"point_a", form.scene().point_a()},
                  {"point_b", form.scene().point_b()},
                  {"point_c", form.scene().point_c()},
                  {"point_p", form.scene().point_p()},
                  {"point_q", form.scene().point_q()},
                  {"green_point", form.scene().green_point()}});
    return faults;
}

QStringList form3_faults(const Form3& form)
{
    QStringList faults = screen_faults(form);
    check_table(faults, "Form3", test::rotation_mode_table(), form.scene().mode(),
                form.ui().automatic_button->text(), form.ui().manual_button,
                form.ui().hint->text());
    if (form.scene().step_count() < 0 || form.scene().step_count() > 29 ||
        (form.scene().mode() == RotationMode::Editing && form.scene().step_count() != 0))
        faults << QStringLiteral("Form3: step_count %1 in mode %2")
                      .arg(form.scene().step_count())
                      .arg(QLatin1String(name_of(form.scene().mode())));
    check_points(faults, "Form3",
                 {{"point_a", form.scene().point_a()},
                  {"point_b", form.scene().point_b()},
                  {"point_c", form.scene().point_c()},
                  {"point_o", form.scene().point_o()}});
    const double turn = 2.0 * std::numbers::pi;
    if (!(form.scene().rotation_angle() >= 0.0 &&
          form.scene().rotation_angle() <= turn * (1.0 + 1e-15)))
        faults << QStringLiteral("Form3: rotation_angle %1 is not from 0 to 2 pi")
                      .arg(form.scene().rotation_angle());
    if (!std::isfinite(form.scene().current_angle()))
        faults << QStringLiteral("Form3: current_angle %1 is not finite")
                      .arg(form.scene().current_angle());
    const QString angle_text = form.ui().angle_box->text();
    const double degrees = leading_number(angle_text);
    if (!(degrees >= 0.0 && degrees <= max_angle_degrees))
        faults << QStringLiteral("Form3: Text1 reads %1, outside 0 to 360 (text of %2 characters "
                                 "beginning %3)")
                      .arg(degrees)
                      .arg(angle_text.size())
                      .arg(quoted(angle_text.left(40)));
    return faults;
}

QStringList form4_faults(const Form4& form)
{
    QStringList faults = screen_faults(form);
    check_table(faults, "Form4", test::reflection_mode_table(), form.scene().mode(),
                form.ui().automatic_button->text(), static_cast<const QPushButton*>(nullptr),
                form.ui().hint->text());
    check_points(faults, "Form4",
                 {{"point_a", form.scene().point_a()},
                  {"point_b", form.scene().point_b()},
                  {"point_c", form.scene().point_c()},
                  {"axis_p1", form.scene().axis_p1()},
                  {"axis_p2", form.scene().axis_p2()}});
    WorldPoint images[3];
    const WorldPoint vertices[3] = {form.scene().point_a(), form.scene().point_b(),
                                    form.scene().point_c()};
    for (int i = 0; i < 3; ++i) {
        images[i] =
            reflection::mirror_point(vertices[i], form.scene().axis_p1(), form.scene().axis_p2());
        if (!finite(images[i]))
            faults << QStringLiteral("Form4: the mirror image of (%1, %2) is not finite")
                          .arg(vertices[i].x)
                          .arg(vertices[i].y);
    }

    // The canvas column of the table, wherever the layers are those of the window's size:
    // once reflected, the blue image is on the persistent layer. (The axis drawn there can lag
    // behind its stored points: a press moves a point without drawing it.)
    const Canvas& canvas = form.canvas();
    const QImage& persistent = canvas.persistent_image();
    if (persistent.isNull() || persistent.deviceIndependentSize().toSize() != canvas.size())
        return faults;
    if (form.scene().mode() == ReflectionMode::Reflected) {
        // The middle of the image's longest side, away from every label (the labels stand
        // within a unit and a half of their vertices).
        int longest = 0;
        double length = 0.0;
        for (int i = 0; i < 3; ++i) {
            const WorldPoint d = images[(i + 1) % 3] - images[i];
            if (std::hypot(d.x, d.y) > length) {
                length = std::hypot(d.x, d.y);
                longest = i;
            }
        }
        const WorldPoint from = images[longest];
        const WorldPoint to = images[(longest + 1) % 3];
        const WorldPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        const WorldPoint other = images[(longest + 2) % 3];
        if (length > 4.0 && std::hypot(other.x - middle.x, other.y - middle.y) > 2.0) {
            const QColor side = test::pixel_at(canvas, persistent, middle);
            // The side is 4 design pixels wide, drawn `scale` times that: full screen on a
            // window a hundred pixels high draws it thinner than a pixel, which then only
            // tints the pixel it crosses: by 255 levels times its width in pixels, half that
            // where it runs along the pixel's edge (on a canvas of 12 x 8 pixels it is 0.06
            // pixels wide and tints by 11). A quarter of the full tint is asked for, and at
            // most 40 levels.
            const double width = 4.0 * canvas.scale();
            // Thinner than a thirty-second of a pixel (full screen on a window a few pixels
            // across), a side tints what it crosses by a level or two, which rounding can take
            // to none: nothing is left to see, or to check.
            if (width < 1.0 / 32)
                return faults;
            const bool solid = width >= 2.0;
            const int tint = int(std::min(40.0, 64.0 * width));
            const bool blue =
                solid ? test::near(side, Qt::blue, 60)
                      : side.blue() > side.red() + tint && side.blue() > side.green() + tint;
            if (side.isValid() && !blue)
                faults << QStringLiteral("Form4: Reflected without the blue image on the "
                                         "persistent layer (%1 at (%2, %3))")
                              .arg(side.name())
                              .arg(middle.x)
                              .arg(middle.y);
        }
    }
    return faults;
}

QStringList screen_faults(const MovementScreen& screen)
{
    QStringList faults;
    const QString name = screen.metaObject()->className();
    const WorldFrame& frame = screen.frame();
    // The whole figure framed: any place and size, as long as its units stay square on the
    // canvas; otherwise the designed 40 units across. A change of scale keeps the frame on a
    // canvas whose sides are each rounded to whole pixels: square to within that rounding,
    // the frame's height at its horizontal scale within a pixel and a half of the canvas's.
    const QSize client = screen.canvas().client_size();
    const double width = frame.right - frame.left;
    const bool square = client.isEmpty() ||
                        std::abs(frame.height() * client.width() / width - client.height()) <= 1.5;
    const bool placed =
        screen.figure_fitted()
            ? std::isfinite(frame.left) && std::isfinite(frame.right) && width > 0.0 && square
            : frame.left == -20.0 && frame.right == 20.0;
    if (!std::isfinite(frame.top) || !std::isfinite(frame.bottom) || !(frame.height() > 0.0) ||
        !placed)
        faults << name + QStringLiteral(": frame x %1 to %2, y %3 to %4")
                             .arg(frame.left)
                             .arg(frame.right)
                             .arg(frame.top)
                             .arg(frame.bottom);
    return faults;
}

} // namespace zukei::exerciser
