#include "screen/movement_screen.h"

#include "window/figure_commands.h"
#include "window/picture_commands.h"

#include "canvas/canvas_accessible.h"
#include "screen/reshape_step.h"
#include "screen/spoken.h"
#include "window/window_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>

#include <optional>
#include <utility>

#include <cmath>

namespace zukei {

/// Lets the keys of its actions through a line edit that would take them as letters typed:
/// the window's shortcut runs, even with the focus in the box.
class LetterThrough : public QObject {
public:
    using QObject::QObject;
    void add(QAction* action) { actions_ << action; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            for (const QPointer<QAction>& action : std::as_const(actions_)) {
                if (action && action->shortcut() == pressed) {
                    event->ignore();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QAction>> actions_;
};

MovementScreen::MovementScreen(FrameClock& clock, const QString& caption, const QString& movement,
                               QRect client)
    : animator_(clock), letters_through_(new LetterThrough(this)),
      canvas_view_(new CanvasView(this)),
      picture_commands_(new PictureCommands(*this, canvas_view_->canvas(), movement)),
      figure_commands_(new FigureCommands(*this, movement, [this] { return figure(); }))
{
    setWindowTitle(caption);
    setGeometry(client);
    designed_frame_ = frame_for(client.size()).value_or(WorldFrame{});
    canvas_view_->setGeometry(QRect(QPoint(0, 0), client.size()));
    canvas_view_->lower();
    canvas_view_->set_describer(&description_);
    make_view(canvas_view_);
    animator_.note_costs_in(frame_costs());
    // A change of scale keeps the frame: the canvas's new size shows the same world.
    view().rescaled = [this] {
        const WorldFrame& f = frame();
        canvas().set_world_window(f.left, f.top, f.right, f.bottom);
    };
    view().pointer_busy = [this] { return drag_state() == DragState::Dragging; };
    // The figure has settled: a screen reader hears it anew.
    connect(&animator_, &Animator::finished, this, [this] {
        follow_round();
        announce_figure_change(*canvas_view_);
    });
    // The save dialog offers the folder of the last picture saved, on any screen, from run
    // to run.
    picture_commands_->last_folder = [this] { return view().picture_folder(); };
    picture_commands_->remember_folder = [this](const QString& folder) {
        view().remember_picture_folder(folder);
    };
    add_undo_actions();
    for (QAction* action : picture_commands_->actions())
        view().add_menu_action(action);
    for (QAction* action : figure_commands_->actions())
        view().add_menu_action(action);
    add_presenter_keys();
    add_lesson_actions();
    add_measure_action();
}

void MovementScreen::add_measure_action()
{
    measure_action_ = new QAction(tr("計測"), this);
    measure_action_->setShortcut(QKeySequence(Qt::Key_M));
    measure_action_->setCheckable(true);
    connect(measure_action_, &QAction::toggled, this, [this](bool on) {
        if (scene_)
            scene_->set_measuring(on);
    });
    connect(measure_action_, &QAction::triggered, this, [this](bool on) {
        // The viewer's choice: the other screens take it when they are next shown.
        if (SharedViewChoices* shared = view().shared_choices()) {
            ViewChoices next = shared->choices();
            next.measurements = on;
            shared->set(next);
        }
    });
    view().took_choices = [this](const ViewChoices& choices) {
        measure_action_->setChecked(choices.measurements);
    };
    add_menu_action(measure_action_);
}

MovementScreen::~MovementScreen()
{
    // The screen's scene has gone before this base; the stack and the animator tell their
    // ends to no one.
    disconnect(&undo_stack_, nullptr, this, nullptr);
    disconnect(&animator_, nullptr, this, nullptr);
}

void MovementScreen::add_undo_actions()
{
    // Window shortcuts, like the picture commands: the angle box lets them through (see Form3).
    undo_action_ = new QAction(tr("元に戻す"), this);
    undo_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_action_ = new QAction(tr("やり直す"), this);
    redo_action_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // A group of their own, between the zoom and the picture commands.
    const auto separator = [this] {
        auto* line = new QAction(this);
        line->setSeparator(true);
        view().add_menu_action(line);
    };
    separator();
    for (QAction* action : {undo_action_, redo_action_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        view().add_menu_action(action);
    }
    separator();
    connect(undo_action_, &QAction::triggered, this, [this] { undo(); });
    connect(redo_action_, &QAction::triggered, this, [this] { redo(); });
    connect(&undo_stack_, &QUndoStack::indexChanged, this, [this] { update_undo_actions(); });
    connect(&animator_, &Animator::started, this, [this] { update_undo_actions(); });
    connect(&animator_, &Animator::finished, this, [this] { update_undo_actions(); });
    update_undo_actions();
}

void MovementScreen::update_undo_actions()
{
    const bool free = scene_ && scene_->reshaping_free();
    undo_action_->setEnabled(free && undo_stack_.canUndo());
    redo_action_->setEnabled(free && undo_stack_.canRedo());
}

void MovementScreen::add_presenter_keys()
{
    // Window shortcuts: the angle box keeps Right and Home for its caret, as a line edit
    // takes the keys it uses before any shortcut.
    auto* step = new QAction(this);
    step->setShortcuts({QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Right)});
    connect(step, &QAction::triggered, this, [this] { presenter_step(); });
    addAction(step);
    auto* home = new QAction(this);
    home->setShortcut(QKeySequence(Qt::Key_Home));
    connect(home, &QAction::triggered, this, [this] {
        if (initial_screen_button_)
            initial_screen_button_->click();
    });
    addAction(home);
}

void MovementScreen::let_key_past_boxes(QAction* action)
{
    letters_through_->add(action);
    // Installed again, a filter only moves to the front.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(letters_through_);
}

void MovementScreen::add_menu_action(QAction* action)
{
    view().add_menu_action(action);
}

void MovementScreen::set_scene(Scene& scene)
{
    scene_ = &scene;
    canvas_view_->set_pointer_handler(&pointer_);
    scene.set_undo_stack(&undo_stack_);
    scene.controls_changed = [this] {
        show_controls();
        update_undo_actions();
    };
    scene.set_measuring(measure_action_->isChecked());
    // An angle in the box has no letters: M goes to 計測 there too, and P, R and F to the
    // lesson modes.
    for (QAction* action : {measure_action_, predict_action_, reveal_action_, fit_action_})
        let_key_past_boxes(action);
    load_step();
}

void MovementScreen::undo()
{
    // A key that comes while the figure is not free is dropped, like a click during an
    // animation.
    if (!scene_->reshaping_free() || !undo_stack_.canUndo())
        return;
    undo_stack_.undo();
    keep_crosses();
    announce_figure_change(*canvas_view_);
}

void MovementScreen::redo()
{
    if (!scene_->reshaping_free() || !undo_stack_.canRedo())
        return;
    undo_stack_.redo();
    keep_crosses();
    announce_figure_change(*canvas_view_);
}

void MovementScreen::mouse_down(WorldPoint at)
{
    if (!crosses_down(at))
        scene_->mouse_down(at);
    update_undo_actions();
}

void MovementScreen::mouse_move(WorldPoint at)
{
    if (crosses_move(at))
        return;
    if (drag_state() != DragState::Dragging) {
        scene_->mouse_move(at);
        return;
    }
    FrameCosts::Timed drag(frame_costs(), FrameCosts::Work::Drag);
    scene_->mouse_move(at);
}

void MovementScreen::mouse_up(WorldPoint at)
{
    // Both let go, so that neither is left dragging.
    prediction_.release();
    scene_->mouse_up(at);
    update_undo_actions();
}

void MovementScreen::as_step(const std::function<void()>& put)
{
    if (!figure_shown_) {
        put();
        return;
    }
    scene_->open_step();
    put();
    scene_->close_step();
}

QString MovementScreen::Description::canvas_name() const
{
    return screen_.canvas_name();
}

QString MovementScreen::Description::canvas_description() const
{
    const QString text = screen_.canvas_description();
    if (!screen_.canvas().grid())
        return text;
    // With the grid the pupil counts squares: every point is read in whole units.
    static const QRegularExpression point(
        QStringLiteral(R"(([A-Z]'?)\((-?[0-9.]+), (-?[0-9.]+)\))"));
    QString out;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& m : point.globalMatch(text)) {
        out += text.mid(last, m.capturedStart() - last);
        out += spoken_point(m.captured(1), {std::round(m.captured(2).toDouble()),
                                            std::round(m.captured(3).toDouble())});
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return tr("方眼あり、1目盛りは1。") + out;
}

void MovementScreen::load_step()
{
    scene_->load_step();
    show_controls();
    update_undo_actions();
}

void MovementScreen::redraw_cycle()
{
    // A minimised window keeps its frame and figure until it has a size again.
    if (canvas().client_size().isEmpty()) {
        redraw_owed_ = true;
        return;
    }
    redraw_owed_ = false;
    animator_.cancel();
    canvas().refresh();
    if (fitted_)
        scene_->set_fitted_frame(fit());
    load_step();
    if (!fitted_ && !predicting_) {
        scene_->redraw();
        return;
    }
    // The lesson modes keep the pupil's figure and crosses: a new size shows them again.
    if (fitted_)
        scene_->show_figure();
    else
        scene_->redraw();
    if (predicting_) {
        round_ = Round::predicting;
        prediction_.release();
        prediction_.draw(canvas(), Layer::persistent);
    }
}

void MovementScreen::activation_step()
{
    take_lesson_choices();
    if (redraw_owed_) {
        // Left for the opening screen with no client area: the animation that may still run
        // behind it and the mode it left are over now that the start figure goes on.
        redraw_owed_ = false;
        animator_.cancel();
        load_step();
    }
    if (predicting_ && prediction_.placed() > 0) {
        // A new start: the crosses of the last round go with the figure they were for.
        prediction_.clear();
        canvas().clear_all();
    }
    round_ = Round::predicting;
    if (scene_->fitted_frame()) {
        // The start figure is laid out in the designed frame (the reflection's axis spans
        // it), and fitted anew from there.
        scene_->set_fitted_frame(std::nullopt);
        if (const auto designed = frame_for(canvas().client_size()))
            scene_->reframe(*designed);
    }
    as_step([this] { scene_->start_figure(); });
    figure_shown_ = true;
    update_undo_actions();
    if (fitted_)
        set_figure_fitted(true);
}

void MovementScreen::initial_screen_step()
{
    // The designed screen: both lesson modes end here, for every screen.
    predicting_ = false;
    prediction_.clear();
    round_ = Round::predicting;
    fitted_ = false;
    scene_->set_fitted_frame(std::nullopt);
    publish_lesson_choices();
    update_lesson_actions();
    animator_.cancel();
    canvas().clear_all();
    canvas().refresh();
    load_step();
    activation_step();
    scene_->show_manual_button();
}

void MovementScreen::return_to_opening()
{
    step_aside();
    emit opening_requested();
}

void MovementScreen::step_aside()
{
    // The redraw cycle cancels a running animation as it rebuilds the screen. When it keeps
    // the screen as it is (a window of no width or height), the animation goes on to its end
    // behind the other window, so that its end steps leave mode and texts agreeing.
    hide();
    // A screen that puts its start figure back here (the reflection) has replaced the
    // pupil's figure as surely as one that puts it back when shown again.
    as_step([this] { redraw_cycle(); });
}

namespace {

/// Sets a checkable menu entry as a press of its key would, when `on` names a state.
void choose_entry(QAction* entry, std::optional<bool> on)
{
    if (entry && on && entry->isChecked() != *on)
        entry->trigger();
}

} // namespace

figure::Figure MovementScreen::figure() const
{
    figure::Lesson lesson = lesson_;
    lesson.grid = view().grid();
    lesson.measurements = measure_action_->isChecked();
    lesson.fit = fitted_;
    figure::Shape shape = scene_->shown_figure();
    if (auto* rotation = std::get_if<figure::Rotation>(&shape)) {
        if (const QAction* clockwise = findChild<QAction*>(QStringLiteral("clockwise")))
            rotation->clockwise = clockwise->isChecked();
    }
    return {shape, lesson};
}

bool MovementScreen::show_figure(const figure::Figure& figure)
{
    if (!scene_->prepare(figure.shape))
        return false;
    lesson_ = figure.lesson;
    view().choose_grid(figure.lesson.grid);
    choose_entry(measure_action_, figure.lesson.measurements);
    if (const auto* rotation = std::get_if<figure::Rotation>(&figure.shape))
        choose_entry(findChild<QAction*>(QStringLiteral("clockwise")), rotation->clockwise);
    // One step to undo: the figure put in place and, on the rotation, the angle in the box.
    // A screen that showed no figure before has nothing to go back to.
    const bool replaces = figure_shown_;
    as_one_step(undo_stack_, QString(), [this] {
        initial_screen_step();
        figure_shown();
    });
    if (!replaces)
        undo_stack_.clear();
    // After the initial-screen step, which leaves the framing.
    choose_entry(fit_action_, figure.lesson.fit);
    return true;
}

void MovementScreen::connect_movement(QPushButton* button, std::function<void()> reaction)
{
    connect(button, &QPushButton::clicked, this, [this, reaction = std::move(reaction)] {
        // A click during an animation is lost: the animation keeps its course and its end.
        if (!animator_.running()) {
            before_movement();
            reaction();
            follow_round();
        }
        update_undo_actions();
    });
}

void MovementScreen::connect_navigation(QPushButton* initial_screen, QPushButton* opening,
                                        QPushButton* close_all)
{
    initial_screen_button_ = initial_screen;
    connect(initial_screen, &QPushButton::clicked, this, [this] { initial_screen_step(); });
    connect(opening, &QPushButton::clicked, this, [this] { return_to_opening(); });
    connect(close_all, &QPushButton::clicked, this, [this] { emit close_all_requested(); });
}

void MovementScreen::show_button(QPushButton& button, bool shown)
{
    if (!shown && button.hasFocus())
        canvas_view_->setFocus(Qt::OtherFocusReason);
    button.setVisible(shown);
}

void MovementScreen::window_resized(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    canvas_view_->setGeometry(rect());
    redraw_cycle();
}

void MovementScreen::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit close_all_requested();
}

} // namespace zukei
