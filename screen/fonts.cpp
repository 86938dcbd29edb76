/*
 * Builds fonts from ordered lists of family names, from which Qt goes on to a later name where an
 * earlier one is not installed or lacks a character. One list per face serves both the fonts made
 * at a given size and the application's default font, where the Gothic list follows the family
 * already in use.
 */
#include "fonts.h"

#include <QApplication>

namespace zukei {

QStringList font_families(JapaneseFace face)
{
    switch (face) {
    case JapaneseFace::Mincho:
        return {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"),
                QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                QStringLiteral("serif")};
    case JapaneseFace::PMincho:
        return {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"),
                QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP"),
                QStringLiteral("serif")};
    case JapaneseFace::PGothic:
        return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"),
                QStringLiteral("sans-serif")};
    }
    return {};
}

QFont japanese_font(JapaneseFace face, double points)
{
    QFont font;
    font.setFamilies(font_families(face));
    font.setPointSizeF(points);
    return font;
}

void use_gothic_for_default_japanese()
{
    QFont font = QApplication::font();
    // The present family stays first, so characters it has keep their look.
    QStringList families{font.family()};
    families << font_families(JapaneseFace::PGothic);
    font.setFamilies(families);
    QApplication::setFont(font);
}

} // namespace zukei
