#pragma once

#include <QIcon>
#include <QPalette>

class QWidget;

namespace zukei {

/// The colours every window is designed with: white backgrounds, black texts, light grey
/// button faces, whatever palette the desktop's theme gives the application.
QPalette design_palette();

/// The program's icon, at every size it is built with.
QIcon program_icon();

/// Gives the top-level `window` the designed colours for itself and every control in it (a
/// control's own colours, such as a coloured button's, stay its own) and a style that paints
/// with them, the program's icon, and shows the window to screen readers as a window rather than as
/// an unnamed filler. Called once the window's controls are made.
void apply_window_look(QWidget& window);

} // namespace zukei
