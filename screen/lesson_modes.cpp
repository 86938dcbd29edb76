// The lesson modes of a movement screen: 予想してから確かめる and 図全体を表示.

#include "screen/movement_screen.h"

#include "screen/figure_fit.h"
#include "window/view_choices.h"
#include "window/window_view.h"

#include <QAction>
#include <QPushButton>

namespace zukei {

namespace {

/// The margin round the fitted movement, design pixels: a label's width and height, so that
/// the labels at the reach's corners stay clear of the controls.
constexpr double fit_margin_pixels = 30.0;

} // namespace

void MovementScreen::add_lesson_actions()
{
    predict_action_ = new QAction(tr("予想してから確かめる"), this);
    predict_action_->setShortcut(QKeySequence(Qt::Key_P));
    predict_action_->setCheckable(true);
    // `triggered` comes from the viewer's choice, not from `setChecked`, so
    // `update_lesson_actions` can set the ticks without running this again.
    connect(predict_action_, &QAction::triggered, this, [this](bool on) {
        set_predicting(on);
        publish_lesson_choices();
    });
    reveal_action_ = new QAction(tr("確かめる"), this);
    reveal_action_->setShortcut(QKeySequence(Qt::Key_R));
    connect(reveal_action_, &QAction::triggered, this, [this] { reveal(); });
    fit_action_ = new QAction(tr("図全体を表示"), this);
    fit_action_->setShortcut(QKeySequence(Qt::Key_F));
    fit_action_->setCheckable(true);
    // What is published is `fitted_` as it stands after the attempt, not `on`: without a frame the
    // fit keeps its old value.
    connect(fit_action_, &QAction::triggered, this, [this](bool on) {
        set_figure_fitted(on);
        publish_lesson_choices();
    });
    for (QAction* action : {predict_action_, reveal_action_, fit_action_})
        add_menu_action(action);
    update_lesson_actions();
}

void MovementScreen::update_lesson_actions()
{
    predict_action_->setChecked(predicting_);
    reveal_action_->setEnabled(predicting_);
    fit_action_->setChecked(fitted_);
}

// Prediction goes through `set_predicting`, which also resets the crosses and the round; the fit
// is only recorded here, without reframing.
void MovementScreen::take_lesson_choices()
{
    const SharedViewChoices* shared = view().shared_choices();
    if (!shared)
        return;
    if (shared->choices().predict != predicting_)
        set_predicting(shared->choices().predict);
    fitted_ = shared->choices().fit_figure;
    update_lesson_actions();
}

void MovementScreen::publish_lesson_choices()
{
    SharedViewChoices* shared = view().shared_choices();
    if (!shared)
        return;
    // Starts from the shared values, so that fields set elsewhere, such as the pace, survive.
    ViewChoices next = shared->choices();
    next.predict = predicting_;
    next.fit_figure = fitted_;
    shared->set(next);
}

DragState MovementScreen::drag_state() const
{
    return prediction_.dragging() ? DragState::Dragging : scene_->drag_state();
}

bool MovementScreen::crosses_take_pointer() const
{
    return predicting_ && round_ == Round::predicting && !animator_.running() &&
           scene_->stage() == MovementStage::editing && scene_->drag_state() != DragState::Dragging;
}

bool MovementScreen::crosses_down(WorldPoint at)
{
    if (!crosses_take_pointer())
        return false;
    if (prediction_.press(at, canvas().grid()))
        show_crosses();
    // Taken by the crosses even when the press changed nothing to redraw.
    return true;
}

bool MovementScreen::crosses_move(WorldPoint at)
{
    if (!prediction_.dragging())
        return false;
    // A move during a cross's drag is taken either way, but the cross follows only while the
    // pointer is still the crosses' to use.
    if (crosses_take_pointer() && prediction_.move(at, canvas().grid()))
        show_crosses();
    return true;
}

void MovementScreen::show_crosses()
{
    // The figure first, so that the crosses lie over it.
    scene_->show_figure();
    prediction_.draw(canvas(), Layer::persistent);
}

void MovementScreen::keep_crosses()
{
    if (predicting_ && round_ == Round::predicting && prediction_.placed() > 0)
        show_crosses();
}

void MovementScreen::set_predicting(bool on)
{
    if (on == predicting_) {
        update_lesson_actions();
        return;
    }
    // The mode and round are set before `cancel` below, which emits `finished` at once: a slot
    // called directly from it already finds the new state.
    predicting_ = on;
    const bool alone = scene_->stage() == MovementStage::editing && !animator_.running();
    // Read before `clear`, since afterwards nothing would tell that crosses must be wiped from the
    // canvas.
    const bool crosses_shown = prediction_.placed() > 0;
    prediction_.clear();
    round_ = Round::predicting;
    if (on && !alone) {
        // The image the pupil is to predict goes; the figure stays as it is.
        animator_.cancel();
        load_step();
        scene_->show_figure();
    } else if (!on && alone && crosses_shown) {
        scene_->show_figure();
    }
    update_lesson_actions();
}

// Clicks the button itself, so the key takes the same path as the pointer, and a disabled button
// ignores it.
void MovementScreen::reveal()
{
    if (predicting_ && round_ == Round::predicting && reveal_button_ &&
        scene_->stage() == MovementStage::editing && !reveal_button_->isHidden())
        reveal_button_->click();
}

void MovementScreen::before_movement()
{
    if (scene_->stage() != MovementStage::editing)
        return;
    // Fits again, because the figure or the crosses may have changed since the last fit.
    if (fitted_)
        set_figure_fitted(true);
    if (predicting_ && round_ == Round::predicting) {
        prediction_.release();
        round_ = Round::revealing;
    }
}

// Moves the round on once no animation runs: revealing becomes revealed when the stage is moved,
// and either returns to predicting when the stage is editing again. The distances are therefore
// drawn once in a round.
void MovementScreen::follow_round()
{
    if (!predicting_ || animator_.running())
        return;
    const MovementStage stage = scene_->stage();
    if (round_ == Round::revealing && stage == MovementStage::moved) {
        if (const auto image = scene_->image()) {
            prediction_.draw_distances(canvas(), Layer::persistent, *image);
            // Over the image, where a movement drew it on the crosses.
            prediction_.draw(canvas(), Layer::persistent);
        }
        round_ = Round::revealed;
    } else if (round_ != Round::predicting && stage == MovementStage::editing) {
        // The movement was undone, and the canvas cleared with it: predict again.
        prediction_.clear();
        round_ = Round::predicting;
    }
}

double MovementScreen::fit_margin() const
{
    // At a view scale of 1.5 the margin is 45 pixels.
    return fit_margin_pixels * view().scale();
}

QRectF MovementScreen::free_area() const
{
    std::vector<WorldPoint> points = scene_->reach();
    if (predicting_) {
        const std::vector<WorldPoint> crosses = prediction_.reach();
        points.insert(points.end(), crosses.begin(), crosses.end());
    }
    // With no usable points the box has no size; every area with room then ties at an infinite
    // scale, and the largest one wins.
    const WorldBox box = box_round(points).value_or(WorldBox{});
    std::vector<QRectF> controls;
    const QPoint origin = canvas_view_->pos();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Moved into the canvas's coordinates: with the canvas at (100, 10), a control at (120,
        // 40) lies at (20, 30). Hidden children count as well.
        if (child != canvas_view_ && !child->isWindow())
            controls.push_back(QRectF(child->geometry().translated(-origin)));
    }
    // Without the qualifier the name would find this member instead of the free function.
    return zukei::free_area(QSizeF(canvas().client_size()), controls, box, fit_margin());
}

std::optional<WorldFrame> MovementScreen::fit() const
{
    std::vector<WorldPoint> points = scene_->reach();
    if (predicting_) {
        const std::vector<WorldPoint> crosses = prediction_.reach();
        points.insert(points.end(), crosses.begin(), crosses.end());
    }
    const auto box = box_round(points);
    const QSizeF size(canvas().client_size());
    const auto designed = frame_for(canvas().client_size());
    if (!box || !designed)
        return std::nullopt;
    // No closer than the designed frame: the command shows more, it does not blow a small
    // figure up.
    const double designed_scale = size.width() / (designed->right - designed->left);
    // A canvas 600 pixels wide over a designed frame from -15 to 15 has 20 pixels to a unit. A
    // figure with room for 35 stays at 20; one with room for only 12 is shown at 12.
    return fitted_frame(*box, size, free_area(), fit_margin(), designed_scale);
}

// Calling this with `on` while already fitted computes the frame afresh, as `before_movement`
// relies on.
void MovementScreen::set_figure_fitted(bool on)
{
    const std::optional<WorldFrame> frame = on ? fit() : frame_for(canvas().client_size());
    // A minimised window, or controls that leave no room: the frame stays as it is.
    if (frame) {
        // Switching off removes the scene's fitted frame, and the designed frame is shown instead.
        scene_->set_fitted_frame(on ? frame : std::nullopt);
        scene_->reframe(*frame);
        fitted_ = on;
    }
    // Also puts back the tick that a click has already changed when no frame was found.
    update_lesson_actions();
}

} // namespace zukei
