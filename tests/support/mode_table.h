#pragma once

// A screen's mode table as the tests hold it: each row a mode with the texts of its Command1
// and Label2 and whether its manual button shows. The window tests and the exerciser check a
// screen against the same rows.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zukei::test {

/// Whether the manual button of a row is shown. `Either` is the row of the load step, which
/// leaves the button as it found it.
enum class Manual { Shown, Hidden, Either };

/// One row of a mode table. A list of texts allows each of them (a text the row leaves
/// "unchanged" from an earlier mode can be any of that mode's).
template <class Mode> struct ModeRow {
    Mode mode;
    QStringList command1;
    Manual manual;
    QStringList label2;
};

/// Whether some row of `rows` fits the screen's mode and texts. `manual_shown` is empty for
/// a screen without a manual button.
template <class Mode>
bool in_mode_table(const std::vector<ModeRow<Mode>>& rows, Mode mode, const QString& command1,
                   std::optional<bool> manual_shown, const QString& label2)
{
    for (const ModeRow<Mode>& row : rows) {
        const bool manual_fits = !manual_shown || row.manual == Manual::Either ||
                                 (row.manual == Manual::Shown) == *manual_shown;
        if (row.mode == mode && row.command1.contains(command1) && manual_fits &&
            row.label2.contains(label2))
            return true;
    }
    return false;
}

} // namespace zukei::test
