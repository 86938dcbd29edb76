#include "screen/movement_screen.h"

#include "window/picture_commands.h"

#include "canvas/canvas_accessible.h"
#include "screen/pause.h"
#include "screen/spoken.h"
#include "window/window_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>

#include <cmath>

namespace zukei {

namespace {
constexpr int frame_ms = 70;
}

MovementScreen::MovementScreen(Pacer& pacer, const QString& caption, const QString& movement,
                               QRect client)
    : pacer_(pacer), canvas_(new Canvas(this)),
      picture_commands_(new PictureCommands(*this, *canvas_, movement))
{
    setWindowTitle(caption);
    setGeometry(client);
    canvas_->setGeometry(QRect(QPoint(0, 0), client.size()));
    canvas_->lower();
    canvas_->set_pointer_handler(this);
    canvas_->set_describer(&description_);
    view_ = new WindowView(*this, canvas_);
    // A change of scale keeps the frame: the canvas's new size shows the same world.
    view_->rescaled = [this] {
        canvas_->set_world_window(frame_.left, frame_.top, frame_.right, frame_.bottom);
    };
    view_->pointer_busy = [this] { return drag_state() == DragState::Dragging; };
    for (QAction* action : picture_commands_->actions())
        view_->add_menu_action(action);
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

void MovementScreen::add_menu_action(QAction* action)
{
    view_->add_menu_action(action);
}

WorldPoint MovementScreen::placed(WorldPoint at) const
{
    if (!canvas_->grid())
        return at;
    return {std::round(at.x), std::round(at.y)};
}

QString MovementScreen::Description::canvas_name() const
{
    return screen_.canvas_name();
}

QString MovementScreen::Description::canvas_description() const
{
    const QString text = screen_.canvas_description();
    if (!screen_.canvas_->grid())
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
    load_world_frame(*canvas_, frame_);
    load_share();
}

void MovementScreen::redraw_cycle()
{
    // A minimised window keeps its frame and figure until it has a size again.
    if (canvas_->client_size().isEmpty()) {
        redraw_owed_ = true;
        return;
    }
    redraw_owed_ = false;
    cancel_animation();
    canvas_->refresh();
    load_step();
    redraw_share();
}

void MovementScreen::activation_step()
{
    if (redraw_owed_) {
        // Left for the opening screen with no client area: the animation that may still run
        // behind it and the mode it left are over now that the start figure goes on.
        redraw_owed_ = false;
        cancel_animation();
        load_step();
    }
    start_figure();
}

void MovementScreen::initial_screen_step()
{
    cancel_animation();
    clear_both_layers();
    canvas_->refresh();
    load_step();
    activation_step();
    show_manual_button();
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

void MovementScreen::clear_both_layers()
{
    canvas_->set_persistent(true);
    canvas_->clear();
    canvas_->set_persistent(false);
}

void MovementScreen::connect_navigation(QPushButton* initial_screen, QPushButton* opening,
                                        QPushButton* close_all)
{
    initial_screen_button_ = initial_screen;
    connect(initial_screen, &QPushButton::clicked, this, [this] { initial_screen_step(); });
    connect(opening, &QPushButton::clicked, this, [this] { return_to_opening(); });
    connect(close_all, &QPushButton::clicked, this, [this] { emit close_all_requested(); });
}

MovementScreen::Animation::Animation(MovementScreen& screen) : screen_(screen)
{
    screen_.animating_ = true;
    screen_.animation_cancelled_ = false;
}

MovementScreen::Animation::~Animation()
{
    screen_.animating_ = false;
    announce_figure_change(*screen_.canvas_);
}

bool MovementScreen::frame_pause()
{
    return pacer_.pause_ms(frame_ms) && !animation_cancelled_;
}

void MovementScreen::cancel_animation()
{
    if (animating_)
        animation_cancelled_ = true;
}

void MovementScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    canvas_->setGeometry(rect());
    redraw_cycle();
}

void MovementScreen::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit close_all_requested();
}

} // namespace zukei
