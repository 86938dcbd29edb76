#pragma once

#include <QStringList>

namespace zukei {
class Form1;
class Form2;
class Form3;
class Form4;
class MovementScreen;
} // namespace zukei

namespace zukei::exerciser {

// What must hold of each window once every handler has returned. Each function returns one
// line per fault found, and nothing when all holds.

/// At most one box ticked, green when ticked and white otherwise, and `selected_movement`
/// the number of the ticked box or 0.
QStringList form1_faults(const Form1& form);

/// The texts of `Command1` and `Label2` and the visibility of the manual button agree with a
/// row of the screen's mode table; the counters lie in the range of the mode; every stored
/// point is finite.
QStringList form2_faults(const Form2& form);
/// As for the translation screen, with the angles finite and within a whole turn and the
/// angle box holding a text that reads from 0 to 360.
QStringList form3_faults(const Form3& form);
/// As for the translation screen (this one has no manual button); the mirror images of the
/// vertices are finite too, whatever the axis.
QStringList form4_faults(const Form4& form);

/// What holds of every movement screen outside a handler, and also inside every pause of an
/// animation: the canvas draws on the overlay, the frame is finite with positive height.
QStringList screen_faults(const MovementScreen& screen);

} // namespace zukei::exerciser
