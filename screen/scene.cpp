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
    load_world_frame(canvas_, frame_);
    load_share();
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
