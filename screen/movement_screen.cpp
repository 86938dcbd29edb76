#include "movement_screen.h"

#include "picture_commands.h"

#include "canvas_accessible.h"
#include "pause.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QResizeEvent>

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
    canvas_->set_describer(this);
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
