#include "window/font_check.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <cstdio>

namespace zukei {

namespace {

constexpr JapaneseFace all_faces[] = {JapaneseFace::Mincho, JapaneseFace::PMincho,
                                      JapaneseFace::PGothic};

/// The Debian face each face is designed with, and the package that installs it.
struct DebianFace {
    const char* family;
    const char* package;
};

DebianFace debian_face(JapaneseFace face)
{
    switch (face) {
    case JapaneseFace::Mincho:
        return {"IPAMincho", "fonts-ipafont-mincho"};
    case JapaneseFace::PMincho:
        return {"IPAPMincho", "fonts-ipafont-mincho"};
    case JapaneseFace::PGothic:
        return {"IPAPGothic", "fonts-ipafont-gothic"};
    }
    return {"", ""};
}

bool generic(const QString& family)
{
    return family == QLatin1String("serif") || family == QLatin1String("sans-serif");
}

bool gothic(JapaneseFace face)
{
    return face == JapaneseFace::PGothic;
}

QString joined(const QStringList& names)
{
    return names.join(QLatin1String(", "));
}

/// The windows' fonts ask for each face's families from the first installed one on: a font
/// whose first family the system lacks has Qt sort every font of the system by likeness (with
/// fontconfig) the first time it is used, only to take the next family of its list. A name
/// with a stand-in stays, since the stand-in answers to it.
void use_installed_families(const std::function<bool(const QString&)>& installed)
{
    for (JapaneseFace face : all_faces) {
        QStringList families = font_families(face);
        while (families.size() > 1 && !installed(families.constFirst()) &&
               QFont::substitutes(families.constFirst()).isEmpty())
            families.removeFirst();
        use_families(face, families);
    }
}

} // namespace

QList<JapaneseFace> missing_japanese_faces(const std::function<bool(const QString&)>& installed)
{
    QList<JapaneseFace> missing;
    for (JapaneseFace face : all_faces) {
        bool found = false;
        for (const QString& family : font_families(face)) {
            if (!generic(family) && installed(family)) {
                found = true;
                break;
            }
        }
        if (!found)
            missing << face;
    }
    return missing;
}

QString stand_in_face(JapaneseFace face, const QStringList& japanese_families)
{
    const QStringList hints = gothic(face)
                                  ? QStringList{QStringLiteral("ゴシック"),
                                                QStringLiteral("Gothic"), QStringLiteral("Sans")}
                                  : QStringList{QStringLiteral("明朝"), QStringLiteral("Mincho"),
                                                QStringLiteral("Serif")};
    for (const QString& family : japanese_families) {
        for (const QString& hint : hints) {
            if (family.contains(hint, Qt::CaseInsensitive))
                return family;
        }
    }
    return japanese_families.value(0);
}

QString missing_fonts_message(const QList<JapaneseFace>& missing, const QStringList& stand_ins)
{
    if (missing.isEmpty())
        return {};
    QStringList faces;
    QStringList packages;
    for (JapaneseFace face : missing) {
        const DebianFace debian = debian_face(face);
        faces << QString::fromLatin1(debian.family);
        if (!packages.contains(QLatin1String(debian.package)))
            packages << QString::fromLatin1(debian.package);
    }
    const QString shown =
        stand_ins.isEmpty()
            ? QStringLiteral("no Japanese face is installed, so Japanese text may not show")
            : QStringLiteral("the texts are shown in %1 instead").arg(joined(stand_ins));
    return QStringLiteral("zukei: the Japanese fonts %1 are not installed; %2. Install the "
                          "Debian packages %3 (apt-get install %4).")
        .arg(joined(faces), shown, joined(packages), packages.join(QLatin1Char(' ')));
}

QString check_japanese_fonts()
{
    // One list of the families, rather than a look-up per name: a name the system lacks
    // costs a pass through the font configuration's rules each time, and start-up is short.
    // The list names each family once, in the desktop's language where the face has a name
    // in it (IPA明朝 on a Japanese desktop, IPAMincho elsewhere); a name not in the list may
    // still be another of a listed face's names, which only the font database resolves.
    const QStringList families = QFontDatabase::families();
    QHash<QString, bool> answers;
    const auto installed = [&families, &answers](const QString& name) {
        const auto known = answers.constFind(name);
        if (known != answers.cend())
            return *known;
        bool found = false;
        for (const QString& family : families) {
            // A family that several foundries provide is listed once per foundry, as
            // "name [foundry]".
            if (family.compare(name, Qt::CaseInsensitive) == 0 ||
                family.startsWith(name + QLatin1String(" ["), Qt::CaseInsensitive)) {
                found = true;
                break;
            }
        }
        if (!found)
            found = QFontDatabase::hasFamily(name);
        answers.insert(name, found);
        return found;
    };
    const QList<JapaneseFace> missing = missing_japanese_faces(installed);
    if (missing.isEmpty()) {
        use_installed_families(installed);
        return {};
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    QStringList stand_ins;
    for (JapaneseFace face : missing) {
        const QString stand_in = stand_in_face(face, japanese);
        if (stand_in.isEmpty())
            continue;
        // The named face heads every list the windows ask for, so standing in for it puts
        // the stand-in before the generic end of the list.
        QFont::insertSubstitution(font_families(face).constFirst(), stand_in);
        if (!stand_ins.contains(stand_in))
            stand_ins << stand_in;
    }
    use_installed_families(installed);
    const QString message = missing_fonts_message(missing, stand_ins);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return message;
}

} // namespace zukei
