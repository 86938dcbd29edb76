#include "rotation/form3.h"

#include "rotation/angle_text.h"
#include "rotation/angle_unit.h"
#include "screen/lesson_choices.h"
#include "window/controls.h"
#include "window/fonts.h"
#include "window/screen_colors.h"
#include "window/text_fit.h"
#include "window/window_look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <initializer_list>

namespace zukei {

namespace {

constexpr Color trace_a_cyan{128, 255, 255};
constexpr Color trace_b_magenta{255, 128, 255};
constexpr Color trace_c_green{128, 255, 128};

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

Form3::Form3(FrameClock& clock)
    : MovementScreen(clock, tr("回転移動ver.ta"), tr("回転移動"),
                     twips_rect(1005, 1080, 13530, 8400))
{
    ui_.title = make_fitted_label(this, tr("三角形の回転移動"), twips_rect(240, 240, 3360, 405),
                                  japanese_font(JapaneseFace::Mincho, 20.25));
    ui_.hint = make_fitted_label(this, scene_.controls().hint, twips_rect(240, 960, 4575, 315),
                                 japanese_font(JapaneseFace::PMincho, 15.75));
    set_text_color(ui_.hint, screen_colors::instruction_text);
    // The hints are sized to their text; a translated one may take the window's width.
    set_text_room(*ui_.hint,
                  QRect(ui_.hint->pos(), QSize(width() - 2 * ui_.hint->x(), ui_.hint->height())));
    ui_.angle_label = make_label(this, tr("回転する角度"), twips_rect(7800, 120, 2565, 435),
                                 japanese_font(JapaneseFace::PGothic, 21.75));
    ui_.angle_label->setAlignment(Qt::AlignCenter);
    ui_.angle_label->adjustSize();
    // In front of the angle box: a translated text keeps to the designed place.
    set_text_room(*ui_.angle_label, twips_rect(7800, 120, 2565, 435));

    ui_.angle_box = new QLineEdit(scene_.angle_text(), this);
    ui_.angle_box->setGeometry(twips_rect(10320, 120, 1095, 510));
    ui_.angle_box->setFont(japanese_font(JapaneseFace::PGothic, 24));
    ui_.angle_box->setAlignment(Qt::AlignCenter);
    // Screen readers name the box by the label in front of it and read its angle as its value.
    ui_.angle_label->setBuddy(ui_.angle_box);
    ui_.up_button = make_button(this, QStringLiteral("▲"), twips_rect(11400, 120, 615, 255));
    ui_.down_button = make_button(this, QStringLiteral("▼"), twips_rect(11400, 360, 615, 255));
    ui_.up_button->setAccessibleName(tr("角度を5度増やす"));
    ui_.down_button->setAccessibleName(tr("角度を5度減らす"));
    // Held down, a button steps on as a spin box's arrows do, after the same wait and at the
    // same pace. In the browser it is also the way to a large angle: its port of Qt gets no
    // digits typed through a Japanese input method (the page says to type with it off).
    for (QPushButton* button : {ui_.up_button, ui_.down_button}) {
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(
            button->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold));
        button->setAutoRepeatInterval(
            button->style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate));
    }

    ui_.automatic_button =
        make_button(this, scene_.controls().automatic, twips_rect(240, 1320, 2415, 375),
                    screen_colors::orange, japanese_font(JapaneseFace::PGothic, 12));
    ui_.manual_button = make_button(this, tr("回転移動（手動）"), twips_rect(240, 1800, 2415, 375),
                                    screen_colors::pink, japanese_font(JapaneseFace::PGothic, 12));

    ui_.trace_a_box = make_trace_box(this, tr("OAの軌跡"), 2280, trace_a_cyan);
    ui_.trace_b_box = make_trace_box(this, tr("OBの軌跡"), 2640, trace_b_magenta);
    ui_.trace_c_box = make_trace_box(this, tr("OCの軌跡"), 3000, trace_c_green);
    ui_.trace_note = make_label(
        this, tr("←塗りつぶしのon/off機能です。チェックを変えると次の操作から反映されます。"),
        twips_rect(1440, 2280, 1335, 975), QFont());
    ui_.trace_note->setWordWrap(true);

    ui_.initial_screen_button =
        make_button(this, tr("初期画面"), twips_rect(240, 3360, 1455, 375),
                    screen_colors::light_green, japanese_font(JapaneseFace::PGothic, 12));
    ui_.opening_button = make_button(this, tr("オープニングへ"), twips_rect(240, 3840, 1335, 255));
    ui_.close_all_button = make_button(this, tr("すべて閉じる"), twips_rect(240, 4200, 1335, 255));
    connect_navigation(ui_.initial_screen_button, ui_.opening_button, ui_.close_all_button);

    connect_movement(ui_.automatic_button, [this] { scene_.automatic(); });
    set_reveal_button(ui_.automatic_button);
    connect_movement(ui_.manual_button, [this] { scene_.manual_step(); });
    // The angle and the ticks may change during an animation; the scene reads them when it
    // needs them.
    connect(ui_.up_button, &QPushButton::clicked, this, [this] { step_angle(5.0); });
    connect(ui_.down_button, &QPushButton::clicked, this, [this] { step_angle(-5.0); });
    connect(ui_.angle_box, &QLineEdit::textChanged, this, [this] { angle_text_changed(); });
    // Enter, or the focus going elsewhere, ends an edit of the box: what is typed next is a
    // step of its own.
    connect(ui_.angle_box, &QLineEdit::editingFinished, this, [this] { ++angle_edit_; });
    ui_.angle_box->installEventFilter(this);
    for (TickBox* box : {ui_.trace_a_box, ui_.trace_b_box, ui_.trace_c_box})
        connect(box, &QCheckBox::toggled, this, [this] { ticks_changed(); });
    set_designer_names({{ui_.title, "Label1"},
                        {ui_.hint, "Label2"},
                        {ui_.angle_label, "Label3"},
                        {ui_.trace_note, "Label4"},
                        {ui_.angle_box, "Text1"},
                        {ui_.automatic_button, "Command1"},
                        {ui_.up_button, "Command2"},
                        {ui_.down_button, "Command3"},
                        {ui_.manual_button, "Command4"},
                        {ui_.initial_screen_button, "Command5"},
                        {ui_.opening_button, "Command6"},
                        {ui_.close_all_button, "Command7"},
                        {ui_.trace_a_box, "Check1"},
                        {ui_.trace_b_box, "Check2"},
                        {ui_.trace_c_box, "Check3"}});

    apply_window_look(*this);
    set_scene(scene_);

    angle_unit_ = new AngleUnit(*ui_.angle_box);
    new LessonChoices(*this, {.manual_steps = true, .turning = true},
                      [this](const ViewChoices& choices) {
                          scene_.set_manual_presses(choices.manual_presses);
                          scene_.set_turn_display(choices.turn_direction);
                          scene_.set_clockwise(choices.clockwise);
                          angle_unit_->set_shown(choices.turn_direction);
                      });
}

Form3::~Form3()
{
    // The window's close takes the focus from the box, which ends its edit: not this window's
    // business any more.
    ui_.angle_box->removeEventFilter(this);
    disconnect(ui_.angle_box, nullptr, this, nullptr);
}

void Form3::show_controls()
{
    const SceneControls& c = scene_.controls();
    ui_.automatic_button->setText(fitted(*ui_.automatic_button, c.automatic));
    ui_.hint->setText(fitted(*ui_.hint, c.hint));
    ui_.hint->adjustSize();
    show_button(*ui_.manual_button, c.manual_shown);
}

void Form3::figure_shown()
{
    // The box still shows the angle the figure had before: the change is a step of its own,
    // which the opening gathers with the figure's.
    const QString before = ui_.angle_box->text();
    const QString after = scene_.angle_text();
    restore_angle(after);
    if (before != after)
        undo_stack().push(new ReshapeStep<QString>(
            before, after, [this](const QString& text) { restore_angle(text); }));
}

void Form3::presenter_step()
{
    if (!ui_.manual_button->isHidden())
        ui_.manual_button->click();
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    // A line edit claims the undo and redo keys for its own history of the text; left
    // unclaimed, they reach the window's actions.
    if (watched == ui_.angle_box && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : {undo_action(), redo_action()}) {
            if (action->shortcuts().contains(pressed))
                return true;
        }
    }
    return MovementScreen::eventFilter(watched, event);
}

void Form3::angle_text_changed()
{
    if (const auto corrected = angle_text_correction(ui_.angle_box->text())) {
        // Setting the text raises this reaction once more, with a text in range, which
        // hands it to the scene.
        ui_.angle_box->setText(*corrected);
        // The next key the pupil types replaces the corrected value instead of being added
        // to it, so that typing "-10" ends as "0" rather than "00".
        ui_.angle_box->selectAll();
        return;
    }
    const QString before = scene_.angle_text();
    const QString after = ui_.angle_box->text();
    scene_.set_angle_text(after);
    if (restoring_angle_ || before == after)
        return;
    undo_stack().push(new ReshapeStep<QString>(
        before, after, [this](const QString& text) { restore_angle(text); },
        stepping_angle_ ? -1 : angle_edit_));
}

void Form3::restore_angle(const QString& text)
{
    restoring_angle_ = true;
    ui_.angle_box->setText(text);
    restoring_angle_ = false;
}

void Form3::step_angle(double delta)
{
    stepping_angle_ = true;
    ui_.angle_box->setText(stepped_angle_text(ui_.angle_box->text(), delta));
    stepping_angle_ = false;
    // What is typed after a press is an edit of its own.
    ++angle_edit_;
}

void Form3::ticks_changed()
{
    scene_.set_trace_ticks(
        {ui_.trace_a_box->isChecked(), ui_.trace_b_box->isChecked(), ui_.trace_c_box->isChecked()});
}

} // namespace zukei
