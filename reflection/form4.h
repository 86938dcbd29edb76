#pragma once

#include "movement_screen.h"

class QPushButton;

namespace zukei {

/// The reflection screen.
class Form4 : public MovementScreen {
    Q_OBJECT

public:
    explicit Form4(Pacer& pacer);

    QPushButton* Command3 = nullptr; ///< "初期画面"
    QPushButton* Command2 = nullptr; ///< "オープニングへ"
    QPushButton* Command4 = nullptr; ///< "すべて閉じる"

protected:
    void load_share() override;
    void start_figure() override;
    void redraw_share() override;
    void mouse_down(WorldPoint at) override;
    void mouse_move(WorldPoint at) override;
    void mouse_up(WorldPoint at) override;
};

} // namespace zukei
