/*
 * Builds the translation window and links its buttons to the scene that holds the figure. The
 * constructor creates the labels and buttons, connects them, and only then hands the scene to the
 * base class and adds the lesson choices. A press on the automatic or manual button reaches the
 * scene through `connect_movement`; the other three go to `connect_navigation`. In the other
 * direction, `show_controls` copies the scene's current texts and the manual button's visibility
 * into the widgets.
 */
#include "translation/form2.h"

#include "screen/lesson_choices.h"
#include "window/controls.h"
#include "window/fonts.h"
#include "window/screen_colors.h"
#include "window/text_fit.h"
#include "window/window_look.h"

#include <QLabel>
#include <QPushButton>

namespace zukei {

Form2::Form2(FrameClock& clock)
    : MovementScreen(clock, tr("平行移動ver.ra"), tr("平行移動"),
                     twips_rect(1125, 1080, 12915, 8400))
{
    ui_.title = make_label(this, tr("三角形の平行移動"), twips_rect(240, 240, 3360, 405),
                           japanese_font(JapaneseFace::Mincho, 20.25));
    ui_.title->adjustSize();
    ui_.hint = make_label(this, tr("説明読んでね。"), twips_rect(240, 840, 4935, 315),
                          japanese_font(JapaneseFace::PMincho, 15.75));
    set_text_color(ui_.hint, screen_colors::instruction_text);
    ui_.hint->adjustSize();
    // The hints are sized to their text; a translated one may take the width of the window.
    set_text_room(*ui_.hint,
                  QRect(ui_.hint->pos(), QSize(width() - 2 * ui_.hint->x(), ui_.hint->height())));

    // Created in focus order, which follows the buttons from top to bottom.
    ui_.automatic_button =
        make_button(this, scene_.controls().automatic, twips_rect(240, 1200, 2295, 375),
                    screen_colors::orange, japanese_font(JapaneseFace::PGothic, 12));
    ui_.manual_button = make_button(this, tr("平行移動（手動）"), twips_rect(2640, 1200, 2295, 375),
                                    screen_colors::pink, japanese_font(JapaneseFace::PGothic, 12));
    ui_.initial_screen_button =
        make_button(this, tr("初期画面"), twips_rect(240, 1680, 2295, 375),
                    screen_colors::light_green, japanese_font(JapaneseFace::PGothic, 14.25));
    ui_.opening_button = make_button(this, tr("オープニングへ"), twips_rect(240, 2160, 1335, 255));
    ui_.close_all_button = make_button(this, tr("すべて閉じる"), twips_rect(240, 2520, 1335, 255));
    // Both callbacks reach the scene through `this`, so they depend on the window and its `scene_`
    // member still existing when they run.
    connect_movement(ui_.automatic_button, [this] { scene_.automatic(); });
    connect_movement(ui_.manual_button, [this] { scene_.manual_step(); });
    connect_navigation(ui_.initial_screen_button, ui_.opening_button, ui_.close_all_button);
    set_designer_names({{ui_.title, "Label1"},
                        {ui_.hint, "Label2"},
                        {ui_.automatic_button, "Command1"},
                        {ui_.manual_button, "Command2"},
                        {ui_.initial_screen_button, "Command3"},
                        {ui_.opening_button, "Command4"},
                        {ui_.close_all_button, "Command5"}});
    apply_window_look(*this);
    set_scene(scene_);
    new LessonChoices(*this, {.manual_steps = true}, [this](const ViewChoices& choices) {
        scene_.set_manual_presses(choices.manual_presses);
    });
}

void Form2::show_controls()
{
    const SceneControls& c = scene_.controls();
    ui_.automatic_button->setText(fitted(*ui_.automatic_button, c.automatic));
    ui_.hint->setText(fitted(*ui_.hint, c.hint));
    // `setText` leaves the label's geometry alone, so the label is resized here, or a longer hint
    // would be cut off at the old width.
    ui_.hint->adjustSize();
    show_button(*ui_.manual_button, c.manual_shown);
}

void Form2::presenter_step()
{
    // `isHidden` is true only when the button itself was hidden, whereas `isVisible` would also be
    // false while the window is not shown. `click` emits the same signal as a mouse press, so the
    // step takes the route connected in the constructor, and a disabled button ignores it.
    if (!ui_.manual_button->isHidden())
        ui_.manual_button->click();
}

} // namespace zukei
