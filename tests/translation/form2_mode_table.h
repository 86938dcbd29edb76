/*
 * Gives the translation screen's expected texts as constants and ties them, mode by mode, to
 * whether the manual button shows. `translation_mode_table()` holds the allowed combinations, and
 * `name_of` names a mode for failure messages. A mode may own several rows, because the texts
 * depend on how the screen got there.
 */
#pragma once

// The translation screen's texts as the pupil reads them, and its mode table.

#include "translation/form2.h"
#include "tests/support/mode_table.h"

namespace zukei::test {

namespace translation_text {
// Half-width parentheses here, full-width in the text after an undo: the strings differ in nothing
// else, so keep both forms exactly.
inline const QString automatic = QStringLiteral("平行移動(自動)");
inline const QString automatic_after_undo = QStringLiteral("平行移動（自動）");
inline const QString manual = QStringLiteral("平行移動（手動）");
inline const QString undo_after_animation = QStringLiteral("移動前に戻す");
inline const QString undo_after_steps = QStringLiteral("元に戻す");
inline const QString reshape = QStringLiteral("△ABCの形を変えたり,矢印PQの向きを変えてみよう。");
inline const QString reshape_after_undo =
    QStringLiteral("△ABCの形や、矢印PQの向きを変えてみよう。");
inline const QString check_after_animation =
    QStringLiteral("矢印を移動し、平行に移動したか確かめましょう。");
inline const QString check_after_steps =
    QStringLiteral("緑色の点をクリックし矢印を移動させ、平行移動か確かめましょう。");
} // namespace translation_text

inline const char* name_of(TranslationMode mode)
{
    switch (mode) {
    case TranslationMode::Editing:
        return "Editing";
    case TranslationMode::Stepping:
        return "Stepping";
    case TranslationMode::Moved:
        return "Moved";
    }
    return "?";
}

inline const std::vector<ModeRow<TranslationMode>>& translation_mode_table()
{
    using namespace translation_text;
    // Texts belong together by row: `undo_after_steps` goes with `check_after_steps`, and no row
    // pairs it with `check_after_animation`.
    static const std::vector<ModeRow<TranslationMode>> rows{
        {TranslationMode::Editing, {automatic}, Manual::Either, {reshape}},
        {TranslationMode::Editing, {automatic_after_undo}, Manual::Shown, {reshape_after_undo}},
        {TranslationMode::Stepping, {automatic, automatic_after_undo}, Manual::Shown, {QString()}},
        {TranslationMode::Moved, {undo_after_animation}, Manual::Hidden, {check_after_animation}},
        {TranslationMode::Moved, {undo_after_steps}, Manual::Hidden, {check_after_steps}},
    };
    return rows;
}

} // namespace zukei::test
