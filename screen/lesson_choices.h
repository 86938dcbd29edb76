#pragma once

#include "window/view_choices.h"

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QActionGroup;

namespace zukei {

class MovementScreen;

/// The viewer's choices a movement screen acts on besides its view, as entries of its menu
/// with their keys: the pace of its animations (動きの速さ: ゆっくり Y, ふつう N, はやい H),
/// the presses its manual button takes a movement through (手動の回数: 30回, 10回, 5回; K goes
/// on to the next), and on the rotation screen which way it turns (回転の向きを表示 D,
/// 時計回り T). The screen's animator
/// takes the pace at once; `applied` hands the screen the rest.
///
/// The choices are kept with the window's shared choices, when it has them, and taken from
/// there again whenever the screen is shown; a window without them keeps its own.
class LessonChoices : public QObject {
    Q_OBJECT

public:
    /// Which entries the screen's menu gets besides the pace, which every screen has.
    struct Entries {
        bool manual_steps = false;
        bool turning = false;
    };

    /// Adds the entries to `screen`'s menu and applies the choices; the object belongs to the
    /// screen. `applied` is called with the choices in force whenever they change or are
    /// taken again, and once now.
    LessonChoices(MovementScreen& screen, Entries entries,
                  std::function<void(const ViewChoices&)> applied = {});

    /// The choices in force; only the pace, the presses and the turning fields count.
    const ViewChoices& choices() const { return choices_; }
    /// Takes those fields of `choices`, as the viewer's choice of them in the menu would.
    void choose(const ViewChoices& choices);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* make_entry(const QString& text, const QString& name, QKeySequence key,
                        QActionGroup* group);
    /// Shows the choices in force on the entries and hands them on.
    void apply();

    MovementScreen& screen_;
    std::function<void(const ViewChoices&)> applied_;
    ViewChoices choices_;
    QActionGroup* speed_ = nullptr;
    QActionGroup* presses_ = nullptr;
    QAction* turn_display_ = nullptr;
    QAction* clockwise_ = nullptr;
    /// The entries with keys.
    QList<QAction*> keyed_;
};

} // namespace zukei
