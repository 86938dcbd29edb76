#include "form2.h"

#include "controls.h"
#include "fonts.h"

#include <QPushButton>

namespace zukei {

namespace {
constexpr Color initial_screen_green{192, 255, 192};
}

Form2::Form2(Pacer& pacer)
    : MovementScreen(pacer, QStringLiteral("平行移動ver.ra"), twips_rect(1125, 1080, 12915, 8400))
{
    Command3 = make_button(this, QStringLiteral("初期画面"), twips_rect(240, 1680, 2295, 375),
                        initial_screen_green, japanese_font(JapaneseFace::PGothic, 14.25));
    Command4 = make_button(this, QStringLiteral("オープニングへ"), twips_rect(240, 2160, 1335, 255));
    Command5 = make_button(this, QStringLiteral("すべて閉じる"), twips_rect(240, 2520, 1335, 255));
    connect_navigation(Command3, Command4, Command5);
    load_step();
}

void Form2::load_share() {}

void Form2::start_figure() { canvas().clear(); }

void Form2::redraw_share() { clear_both_layers(); }

void Form2::mouse_down(WorldPoint) {}
void Form2::mouse_move(WorldPoint) {}
void Form2::mouse_up(WorldPoint) {}

} // namespace zukei
