#pragma once

#include "window/fonts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zukei {

/// The faces whose whole family list (`font_families`) has no family installed, in the
/// order Mincho, PMincho, PGothic. The generic "serif" and "sans-serif" at the end of each
/// list do not count: every system answers to them, Japanese or not.
QList<JapaneseFace> missing_japanese_faces(const std::function<bool(const QString&)>& installed);

/// Of `japanese_families` (the installed families that can show Japanese text), the one to
/// show `face` in when none of its list is installed: the first whose name tells the same
/// kind (明朝 or serif for the Mincho faces, ゴシック or sans for the Gothic), else the first.
/// Empty when the system has no Japanese face at all.
QString stand_in_face(JapaneseFace face, const QStringList& japanese_families);

/// The one line that tells which of the faces the windows are designed with are missing, what
/// the texts are shown in instead (`stand_ins`, may be empty) and which Debian packages
/// provide the faces. Empty when nothing is missing.
QString missing_fonts_message(const QList<JapaneseFace>& missing, const QStringList& stand_ins);

/// At start-up, before any window: looks up the faces, lets a Japanese face of the system
/// stand in for each missing one wherever the program asks for it, and prints the line of
/// `missing_fonts_message` on standard error. Returns that line, empty when all is there.
QString check_japanese_fonts();

} // namespace zukei
