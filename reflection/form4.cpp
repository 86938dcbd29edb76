#include "reflection/form4.h"

#include "screen/lesson_choices.h"
#include "window/controls.h"
#include "window/fonts.h"
#include "window/screen_colors.h"
#include "window/text_fit.h"
#include "window/window_look.h"

#include <QLabel>
#include <QPushButton>

namespace zukei {

Form4::Form4(FrameClock& clock)
    : MovementScreen(clock, tr("対称移動ver.mo"), tr("対称移動"),
                     twips_rect(1020, 1095, 12690, 8400))
{
    ui_.title = make_label(this, tr("三角形の対称移動"), twips_rect(240, 240, 3360, 405),
                           japanese_font(JapaneseFace::Mincho, 20.25));
    ui_.title->adjustSize();
    // Unlike the title, the hint keeps its size whatever its text. Its text and the
    // automatic button's come from the scene with the load step.
    ui_.hint = make_label(this, QString(), twips_rect(240, 840, 4815, 375),
                          japanese_font(JapaneseFace::PGothic, 12));
    set_text_color(ui_.hint, screen_colors::instruction_text);

    // Created in focus order, which follows the buttons from top to bottom.
    ui_.automatic_button =
        make_button(this, QString(), twips_rect(240, 1200, 1935, 375), screen_colors::orange,
                    japanese_font(JapaneseFace::PGothic, 12));
    ui_.initial_screen_button =
        make_button(this, tr("初期画面"), twips_rect(240, 1680, 1455, 375),
                    screen_colors::light_green, japanese_font(JapaneseFace::PGothic, 12));
    ui_.opening_button = make_button(this, tr("オープニングへ"), twips_rect(240, 2160, 1335, 300));
    ui_.close_all_button = make_button(this, tr("すべて閉じる"), twips_rect(240, 2520, 1335, 255));
    connect_movement(ui_.automatic_button, [this] { scene_.automatic(); });
    connect_navigation(ui_.initial_screen_button, ui_.opening_button, ui_.close_all_button);
    set_designer_names({{ui_.title, "Label1"},
                        {ui_.hint, "Label2"},
                        {ui_.automatic_button, "Command1"},
                        {ui_.opening_button, "Command2"},
                        {ui_.initial_screen_button, "Command3"},
                        {ui_.close_all_button, "Command4"}});
    apply_window_look(*this);
    set_scene(scene_);
    // The reflection has no manual steps: only the pace of its animation.
    new LessonChoices(*this, {});
}

void Form4::show_controls()
{
    const SceneControls& c = scene_.controls();
    ui_.automatic_button->setText(fitted(*ui_.automatic_button, c.automatic));
    ui_.hint->setText(fitted(*ui_.hint, c.hint));
}

void Form4::presenter_step()
{
    if (scene_.mode() == ReflectionMode::Editing)
        ui_.automatic_button->click();
}

} // namespace zukei
