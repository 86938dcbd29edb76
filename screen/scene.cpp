#include "screen/scene.h"

#include <cmath>
#include <utility>

namespace zukei {

WorldPoint placed(WorldPoint at, bool grid)
{
    if (!grid)
        return at;
    return {std::round(at.x), std::round(at.y)};
}

void Scene::load_step()
{
    if (fitted_ && !canvas_.client_size().isEmpty()) {
        frame_ = *fitted_;
        canvas_.set_world_window(frame_.left, frame_.top, frame_.right, frame_.bottom);
        canvas_.reset(colors::white);
    } else if (const WorldFrame designed;
               !load_world_frame(canvas_, frame_) &&
               (frame_.left != designed.left || frame_.right != designed.right)) {
        // No client area, and the fitted frame just given up: the designed frame for the
        // shape the canvas last had, so that the pupil's units are the designed ones again
        // when it has a size.
        const double height =
            frame_.height() * (designed.right - designed.left) / (frame_.right - frame_.left);
        frame_ = designed;
        frame_.top = 0.5 * height;
        frame_.bottom = -0.5 * height;
    }
    load_share();
}

void Scene::reframe(const WorldFrame& frame)
{
    frame_ = frame;
    canvas_.reframe(frame.left, frame.top, frame.right, frame.bottom);
}

void Scene::show_manual_button()
{
    set_manual_shown(true);
}

void Scene::set_measuring(bool on)
{
    if (on == measuring_)
        return;
    measuring_ = on;
    // The next frame draws what an animation shows.
    if (!animating())
        show_measuring();
}

void Scene::set_controls(SceneControls controls)
{
    controls_ = std::move(controls);
    if (controls_changed)
        controls_changed();
}

void Scene::set_automatic(QString text)
{
    SceneControls next = controls_;
    next.automatic = std::move(text);
    set_controls(std::move(next));
}

void Scene::set_hint(QString text)
{
    SceneControls next = controls_;
    next.hint = std::move(text);
    set_controls(std::move(next));
}

void Scene::set_manual_shown(bool shown)
{
    SceneControls next = controls_;
    next.manual_shown = shown;
    set_controls(std::move(next));
}

void Scene::set_manual_presses(int presses)
{
    if (presses < 1 || presses > 30 || 30 % presses != 0)
        return;
    steps_per_press_ = 30 / presses;
}

} // namespace zukei
