#pragma once

// The reflection screen's texts as the pupil reads them, and its mode table. The screen has
// no manual button.

#include "reflection/reflection_scene.h"
#include "tests/support/mode_table.h"

namespace zukei::test {

namespace reflection_text {
inline const QString automatic = QStringLiteral("対称移動（自動）");
inline const QString automatic_after_undo = QStringLiteral("対称移動(自動)");
inline const QString undo = QStringLiteral("元に戻す");
inline const QString reshape = QStringLiteral("△ABCの形や軸の向きを変えてみましょう。");
inline const QString reshape_after_undo = QStringLiteral("△ABCの形や軸を変えてみましょう。");
inline const QString turn_over = QStringLiteral("△ABCを移動させてみましょう。");
} // namespace reflection_text

inline const char* name_of(ReflectionMode mode)
{
    switch (mode) {
    case ReflectionMode::Editing:
        return "Editing";
    case ReflectionMode::Reflected:
        return "Reflected";
    }
    return "?";
}

/// Outside a handler no animation runs, so the Reflected row is that of a finished one.
inline const std::vector<ModeRow<ReflectionMode>>& reflection_mode_table()
{
    using namespace reflection_text;
    static const std::vector<ModeRow<ReflectionMode>> rows{
        {ReflectionMode::Editing, {automatic}, Manual::Either, {reshape}},
        {ReflectionMode::Editing, {automatic_after_undo}, Manual::Either, {reshape_after_undo}},
        {ReflectionMode::Reflected, {undo}, Manual::Either, {turn_over}},
    };
    return rows;
}

} // namespace zukei::test
