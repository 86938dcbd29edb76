#include "screen/movement_screen.h"

#include "window/picture_commands.h"

#include "canvas/canvas_accessible.h"
#include "screen/spoken.h"
#include "window/window_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>

#include <utility>

#include <cmath>

namespace zukei {

MovementScreen::MovementScreen(FrameClock& clock, const QString& caption, const QString& movement,
                               QRect client)
    : animator_(clock), canvas_view_(new CanvasView(this)),
      picture_commands_(new PictureCommands(*this, canvas_view_->canvas(), movement))
{
    setWindowTitle(caption);
    setGeometry(client);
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
    connect(&animator_, &Animator::finished, this,
            [this] { announce_figure_change(*canvas_view_); });
    // The save dialog offers the folder of the last picture saved, on any screen, from run
    // to run.
    picture_commands_->last_folder = [this] { return view().picture_folder(); };
    picture_commands_->remember_folder = [this](const QString& folder) {
        view().remember_picture_folder(folder);
    };
    for (QAction* action : picture_commands_->actions())
        view().add_menu_action(action);
    add_presenter_keys();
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

void MovementScreen::mouse_move(WorldPoint at)
{
    if (drag_state() != DragState::Dragging) {
        scene_->mouse_move(at);
        return;
    }
    FrameCosts::Timed drag(frame_costs(), FrameCosts::Work::Drag);
    scene_->mouse_move(at);
}

void MovementScreen::add_menu_action(QAction* action)
{
    view().add_menu_action(action);
}

void MovementScreen::set_scene(Scene& scene)
{
    scene_ = &scene;
    canvas_view_->set_pointer_handler(this);
    scene.controls_changed = [this] { show_controls(); };
    load_step();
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
    load_step();
    scene_->redraw();
}

void MovementScreen::activation_step()
{
    if (redraw_owed_) {
        // Left for the opening screen with no client area: the animation that may still run
        // behind it and the mode it left are over now that the start figure goes on.
        redraw_owed_ = false;
        animator_.cancel();
        load_step();
    }
    scene_->start_figure();
}

void MovementScreen::initial_screen_step()
{
    animator_.cancel();
    canvas().clear_all();
    canvas().refresh();
    load_step();
    activation_step();
    scene_->show_manual_button();
}

void MovementScreen::return_to_opening()
{
    // The redraw cycle cancels a running animation as it rebuilds the screen. When it keeps
    // the screen as it is (a window of no width or height), the animation goes on to its end
    // behind the opening screen, so that its end steps leave mode and texts agreeing.
    hide();
    redraw_cycle();
    emit opening_requested();
}

void MovementScreen::connect_movement(QPushButton* button, std::function<void()> reaction)
{
    connect(button, &QPushButton::clicked, this, [this, reaction = std::move(reaction)] {
        // A click during an animation is lost: the animation keeps its course and its end.
        if (!animator_.running())
            reaction();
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
