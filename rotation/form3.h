#pragma once

#include "movement_screen.h"

class QPushButton;

namespace zukei {

/// The rotation screen.
class Form3 : public MovementScreen {
    Q_OBJECT

public:
    explicit Form3(Pacer& pacer);

    QPushButton* Command5 = nullptr; ///< "初期画面"
    QPushButton* Command6 = nullptr; ///< "オープニングへ"
    QPushButton* Command7 = nullptr; ///< "すべて閉じる"

protected:
    void load_share() override;
    void start_figure() override;
    void redraw_share() override;
    void mouse_down(WorldPoint at) override;
    void mouse_move(WorldPoint at) override;
    void mouse_up(WorldPoint at) override;
};

} // namespace zukei
