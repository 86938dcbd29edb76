#pragma once

// Helpers shared by the rotation screen's window tests.

#include "rotation/form3.h"
#include "tests/rotation/form3_mode_table.h"
#include "tests/rotation/rotation_pictures.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace zukei::test {

inline bool shows_triangle(const Form3& screen, WorldPoint a, WorldPoint b, WorldPoint c)
{
    return shows_triangle(screen.canvas(), a, b, c);
}

inline bool shows_start_turned_by(const Form3& screen, double degrees)
{
    return shows_start_turned_by(screen.canvas(), degrees);
}

/// What is wrong with the screen's texts, its manual button and its mode, taken together, by
/// the screen's mode table; empty when they agree. `manual_shown` is whether the manual
/// button should show in the Editing mode (a load step keeps a button hidden before it).
inline QString mode_table_disagreement(const Form3& screen, bool manual_shown = true)
{
    const QString button = screen.ui().automatic_button->text();
    const QString label = screen.ui().hint->text();
    const bool manual = screen.ui().manual_button->isVisibleTo(&screen);
    const RotationMode mode = screen.scene().mode();
    const bool fits = in_mode_table(rotation_mode_table(), mode, button, manual, label) &&
                      (mode != RotationMode::Editing || manual == manual_shown);
    if (fits)
        return QString();
    const QString name = QLatin1String(name_of(mode));
    return QStringLiteral("%1 with button \"%2\", label \"%3\", manual button %4")
        .arg(name, button, label, manual ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

} // namespace zukei::test
