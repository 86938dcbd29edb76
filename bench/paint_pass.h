#pragma once

#include <QCoreApplication>

namespace zukei {

/// Runs the pending events without waiting, the window's paint among them: the canvas's flush
/// asks the window for an update, whose request is posted while the first pass runs and so is
/// delivered by the second.
inline void run_paint_pass()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace zukei
