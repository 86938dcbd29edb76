#include "form3.h"

#include "controls.h"
#include "fonts.h"

#include <QPushButton>

namespace zukei {

namespace {
constexpr Color initial_screen_green{192, 255, 192};
}

Form3::Form3(Pacer& pacer)
    : MovementScreen(pacer, QStringLiteral("回転移動ver.ta"), twips_rect(1005, 1080, 13530, 8400))
{
    Command5 = make_button(this, QStringLiteral("初期画面"), twips_rect(240, 3360, 1455, 375),
                        initial_screen_green, japanese_font(JapaneseFace::PGothic, 12));
    Command6 = make_button(this, QStringLiteral("オープニングへ"), twips_rect(240, 3840, 1335, 255));
    Command7 = make_button(this, QStringLiteral("すべて閉じる"), twips_rect(240, 4200, 1335, 255));
    connect_navigation(Command5, Command6, Command7);
    load_step();
}

void Form3::load_share() {}

void Form3::start_figure() { canvas().clear(); }

void Form3::redraw_share() { clear_both_layers(); }

void Form3::mouse_down(WorldPoint) {}
void Form3::mouse_move(WorldPoint) {}
void Form3::mouse_up(WorldPoint) {}

} // namespace zukei
