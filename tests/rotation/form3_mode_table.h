/*
 * Keeps the expected Japanese texts of the rotation screen and ties them to its modes, one row per
 * mode with the allowed button texts, manual button state and labels. The fixture's
 * mode_table_disagreement looks a live screen up in these rows.
 */
#pragma once

// The rotation screen's texts as the pupil reads them, and its mode table.

#include "rotation/rotation_scene.h"
#include "tests/support/mode_table.h"

namespace zukei::test {

inline const QString automatic_text = QStringLiteral("回転移動（自動）");
inline const QString undo_text = QStringLiteral("元に戻す");
inline const QString editing_instruction = QStringLiteral("△ABCの形や点Oの位置を変えてみよう。");
inline const QString manual_instruction = QStringLiteral("途中から「自動」もできます。");

inline const char* name_of(RotationMode mode)
{
    switch (mode) {
    case RotationMode::Editing:
        return "Editing";
    case RotationMode::Rotating:
        return "Rotating";
    case RotationMode::Rotated:
        return "Rotated";
    }
    return "?";
}

// Editing accepts Manual::Either because a load step may keep the button hidden there; the fixture
// narrows it through manual_shown.
inline const std::vector<ModeRow<RotationMode>>& rotation_mode_table()
{
    static const std::vector<ModeRow<RotationMode>> rows{
        {RotationMode::Editing, {automatic_text}, Manual::Either, {editing_instruction}},
        {RotationMode::Rotating, {automatic_text}, Manual::Shown, {QString(), manual_instruction}},
        {RotationMode::Rotated, {undo_text}, Manual::Hidden, {QString(), manual_instruction}},
    };
    return rows;
}

} // namespace zukei::test
