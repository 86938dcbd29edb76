#include "window/fonts.h"

#include <QApplication>
#ifdef Q_OS_WASM
#include <QFontDatabase>
#endif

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

namespace {

/// `families_in_use` for each face, by the face's number; empty until set.
QStringList in_use[3];
bool latin_texts = false;

} // namespace

QStringList families_in_use(JapaneseFace face)
{
    const QStringList& set = in_use[int(face)];
    return set.isEmpty() ? font_families(face) : set;
}

void use_families(JapaneseFace face, const QStringList& families)
{
    in_use[int(face)] = families;
}

void use_latin_texts(bool latin)
{
    latin_texts = latin;
}

QFont japanese_font(JapaneseFace face, double points)
{
    // The Mincho gives every Latin letter the width of half a kanji: right for the Japanese
    // titles, which have a digit at most, but an English title would look typewritten. The
    // proportional Mincho is the same design with Latin letters spaced as in print.
    if (face == JapaneseFace::Mincho && latin_texts)
        face = JapaneseFace::PMincho;
    QFont font;
    font.setFamilies(families_in_use(face));
    font.setPointSizeF(points);
    return font;
}

void use_gothic_for_default_japanese()
{
    QFont font = QApplication::font();
#ifdef Q_OS_WASM
    // Qt's default in the browser is 12 points, the desktop's 9 (Qt's generic Unix theme),
    // for which the windows' small buttons are designed.
    font.setPointSizeF(9.0);
#endif
    QStringList families{font.family()};
    families << families_in_use(JapaneseFace::PGothic);
    font.setFamilies(families);
    QApplication::setFont(font);
}

#ifdef Q_OS_WASM
void add_embedded_faces()
{
    for (const char* file : {":/fonts/ipam.ttf", ":/fonts/ipamp.ttf", ":/fonts/ipagp.ttf"}) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            qWarning("zukei: the embedded face %s cannot be read", file);
    }
}
#endif

} // namespace zukei
