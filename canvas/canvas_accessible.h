#pragma once

namespace zukei {

class CanvasView;

/// Lets screen readers see every CanvasView as a picture (role `Canvas`) whose name and
/// description come from the canvas's describer, asked only when a reader reads them: the
/// pupil's drags and the animation frames cost nothing for it. Safe to call more than once.
void install_canvas_accessibility();

/// Tells an active screen reader that the picture on `canvas` has settled into something new
/// (a drag ended, an animation finished). Does nothing while no reader is active.
void announce_figure_change(CanvasView& canvas);

} // namespace zukei
