#include "form4.h"

#include "controls.h"
#include "fonts.h"

#include <QPushButton>

namespace zukei {

namespace {
constexpr Color initial_screen_green{192, 255, 192};
}

Form4::Form4(Pacer& pacer)
    : MovementScreen(pacer, QStringLiteral("対称移動ver.mo"), twips_rect(1020, 1095, 12690, 8400))
{
    Command3 = make_button(this, QStringLiteral("初期画面"), twips_rect(240, 1680, 1455, 375),
                        initial_screen_green, japanese_font(JapaneseFace::PGothic, 12));
    Command2 = make_button(this, QStringLiteral("オープニングへ"), twips_rect(240, 2160, 1335, 300));
    Command4 = make_button(this, QStringLiteral("すべて閉じる"), twips_rect(240, 2520, 1335, 255));
    connect_navigation(Command3, Command2, Command4);
    load_step();
}

void Form4::load_share() {}

void Form4::start_figure() { canvas().clear(); }

void Form4::redraw_share() { clear_both_layers(); }

void Form4::mouse_down(WorldPoint) {}
void Form4::mouse_move(WorldPoint) {}
void Form4::mouse_up(WorldPoint) {}

} // namespace zukei
