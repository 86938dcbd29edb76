/*
 * Turns world points into short texts, each coordinate rounded to one decimal, and joins three of
 * them into a translatable list of vertices.
 */
#include "screen/spoken.h"

#include <QCoreApplication>

namespace zukei {

namespace {

QString spoken_number(double value)
{
    QString text = QString::number(value, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    // Small negatives round to "-0.0", which the chop leaves as "-0": -0.04 becomes "0", while
    // -0.05 and beyond keep their sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace

QString spoken_point(const QString& name, WorldPoint p)
{
    return QStringLiteral("%1(%2, %3)").arg(name, spoken_number(p.x), spoken_number(p.y));
}

QString spoken_triangle(WorldPoint a, WorldPoint b, WorldPoint c, const QString& mark)
{
    return QCoreApplication::translate("zukei::spoken", "%1、%2、%3")
        .arg(spoken_point(QStringLiteral("A") + mark, a),
             spoken_point(QStringLiteral("B") + mark, b),
             spoken_point(QStringLiteral("C") + mark, c));
}

} // namespace zukei
