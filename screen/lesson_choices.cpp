#include "screen/lesson_choices.h"

#include "screen/movement_screen.h"
#include "window/window_view.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace zukei {

namespace {

/// The pace entries' texts, in the order of `frame_pauses`.
constexpr const char* speed_texts[] = {QT_TRANSLATE_NOOP("zukei::LessonChoices", "ゆっくり"),
                                       QT_TRANSLATE_NOOP("zukei::LessonChoices", "ふつう"),
                                       QT_TRANSLATE_NOOP("zukei::LessonChoices", "はやい")};
// Plain letters, as the grid's G: a browser keeps Ctrl with a digit, Ctrl+T and the function
// keys for itself. ゆっくり, ふつう, はやい.
constexpr Qt::Key speed_keys[] = {Qt::Key_Y, Qt::Key_N, Qt::Key_H};

/// The entry of `group` whose data is `value`.
QAction* entry_of(const QActionGroup* group, int value)
{
    for (QAction* action : group->actions()) {
        if (action->data().toInt() == value)
            return action;
    }
    return nullptr;
}

/// Puts the fields these entries choose from `from` into `to`.
void take_lesson_fields(const ViewChoices& from, ViewChoices& to)
{
    to.frame_ms = from.frame_ms;
    to.manual_presses = from.manual_presses;
    to.turn_direction = from.turn_direction;
    to.clockwise = from.clockwise;
}

} // namespace

LessonChoices::LessonChoices(MovementScreen& screen, Entries entries,
                             std::function<void(const ViewChoices&)> applied)
    : QObject(&screen), screen_(screen), applied_(std::move(applied))
{
    speed_ = new QActionGroup(this);
    for (std::size_t i = 0; i < frame_pauses.size(); ++i) {
        QAction* action =
            make_entry(tr(speed_texts[i]), QStringLiteral("speed_%1").arg(frame_pauses[i]),
                       QKeySequence(speed_keys[i]), speed_);
        action->setData(frame_pauses[i]);
        connect(action, &QAction::triggered, this, [this, ms = frame_pauses[i]] {
            ViewChoices next = choices_;
            next.frame_ms = ms;
            choose(next);
        });
    }
    screen.add_menu_action(new SubmenuEntry(
        tr("動きの速さ"), screen, [this](QMenu& menu) { menu.addActions(speed_->actions()); }));

    if (entries.manual_steps) {
        presses_ = new QActionGroup(this);
        for (std::size_t i = 0; i < manual_press_counts.size(); ++i) {
            const int count = manual_press_counts[i];
            QAction* action =
                make_entry(tr("%1回").arg(count), QStringLiteral("presses_%1").arg(count),
                           QKeySequence(), presses_);
            action->setData(count);
            connect(action, &QAction::triggered, this, [this, count] {
                ViewChoices next = choices_;
                next.manual_presses = count;
                choose(next);
            });
        }
        auto* presses_entry = new SubmenuEntry(tr("手動の回数"), screen, [this](QMenu& menu) {
            menu.addActions(presses_->actions());
        });
        // K goes on to the next count, from 5回 round to 30回 again.
        presses_entry->setObjectName(QStringLiteral("presses"));
        presses_entry->setShortcut(QKeySequence(Qt::Key_K));
        keyed_ << presses_entry;
        connect(presses_entry, &QAction::triggered, this, [this] {
            const auto* at = std::find(manual_press_counts.begin(), manual_press_counts.end(),
                                       choices_.manual_presses);
            ViewChoices next = choices_;
            next.manual_presses =
                at == manual_press_counts.end() || at + 1 == manual_press_counts.end()
                    ? manual_press_counts.front()
                    : *(at + 1);
            choose(next);
        });
        screen.add_menu_action(presses_entry);
    }

    if (entries.turning) {
        turn_display_ = make_entry(tr("回転の向きを表示"), QStringLiteral("turn_display"),
                                   QKeySequence(Qt::Key_D), nullptr);
        connect(turn_display_, &QAction::triggered, this, [this](bool on) {
            ViewChoices next = choices_;
            next.turn_direction = on;
            choose(next);
        });
        clockwise_ = make_entry(tr("時計回り"), QStringLiteral("clockwise"),
                                QKeySequence(Qt::Key_T), nullptr);
        connect(clockwise_, &QAction::triggered, this, [this](bool on) {
            ViewChoices next = choices_;
            next.clockwise = on;
            choose(next);
        });
        screen.add_menu_action(turn_display_);
        screen.add_menu_action(clockwise_);
    }

    screen.installEventFilter(this);
    // The angle box takes the letters it is typed, G among them; these keys have no place in
    // an angle, and go to their entries even there.
    for (QAction* action : std::as_const(keyed_))
        screen.let_key_past_boxes(action);
    apply();
}

QAction* LessonChoices::make_entry(const QString& text, const QString& name, QKeySequence key,
                                   QActionGroup* group)
{
    auto* action = new QAction(text, &screen_);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    if (!key.isEmpty())
        keyed_ << action;
    action->setCheckable(true);
    if (group) {
        group->addAction(action);
        // An entry of a submenu: its key works on the window whether or not the menu is made.
        if (!key.isEmpty())
            screen_.addAction(action);
    }
    return action;
}

void LessonChoices::choose(const ViewChoices& choices)
{
    // Only values the entries offer; any other keeps the choice in force.
    const auto offered = [](const auto& values, int value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    };
    ViewChoices next = choices_;
    take_lesson_fields(choices, next);
    if (!offered(frame_pauses, next.frame_ms))
        next.frame_ms = choices_.frame_ms;
    if (!offered(manual_press_counts, next.manual_presses))
        next.manual_presses = choices_.manual_presses;
    choices_ = next;
    apply();
    if (SharedViewChoices* shared = screen_.view().shared_choices()) {
        ViewChoices next = shared->choices();
        take_lesson_fields(choices_, next);
        shared->set(next);
    }
}

void LessonChoices::apply()
{
    if (QAction* entry = entry_of(speed_, choices_.frame_ms))
        entry->setChecked(true);
    if (presses_) {
        if (QAction* entry = entry_of(presses_, choices_.manual_presses))
            entry->setChecked(true);
    }
    if (turn_display_)
        turn_display_->setChecked(choices_.turn_direction);
    if (clockwise_)
        clockwise_->setChecked(choices_.clockwise);
    screen_.animator().set_pause_ms(choices_.frame_ms);
    if (applied_)
        applied_(choices_);
}

bool LessonChoices::eventFilter(QObject* watched, QEvent* event)
{
    // Another window may have changed them while this one was hidden.
    if (watched == &screen_ && event->type() == QEvent::Show) {
        if (const SharedViewChoices* shared = screen_.view().shared_choices()) {
            take_lesson_fields(shared->choices(), choices_);
            apply();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zukei
