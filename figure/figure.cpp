/*
 * Turns a figure (a shape of three vertices with the points that move it, plus the choices of what
 * the view shows) into JSON and back, as a file or as the fragment of a link. Both writers share
 * one JSON builder. Both readers end in `read_document`, which limits the size, parses, and hands
 * the object to a `Reader`. The `Reader` settles format and screen first, asks `frame_of` for the
 * frame of that screen, and only then reads points, since each point is checked against the frame.
 * A failed reading gives no figure and a translated reason that can be shown to the user.
 */
#include "figure/figure.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <utility>
#include <vector>

namespace zukei::figure {

namespace {

// Written to files and links and compared when reading, so changing one makes figures already
// saved unreadable. The message for an unknown screen spells the three names out again.
constexpr QLatin1StringView translation_name("translation");
constexpr QLatin1StringView rotation_name("rotation");
constexpr QLatin1StringView reflection_name("reflection");

// The `[x, y]` form that `Reader::point` expects. Qt writes a NaN or infinite number as null,
// which that method refuses.
QJsonArray point_json(WorldPoint p)
{
    return QJsonArray{p.x, p.y};
}

/// The points of `shape` under the names its file gives them.
std::vector<std::pair<QLatin1StringView, WorldPoint>> named_points(const Shape& shape)
{
    // These names must match the ones the `read` overloads of `Reader` ask for, or a written
    // figure cannot be read back.
    const auto a = QLatin1StringView("A");
    const auto b = QLatin1StringView("B");
    const auto c = QLatin1StringView("C");
    if (const auto* t = std::get_if<Translation>(&shape))
        return {{a, t->a},
                {b, t->b},
                {c, t->c},
                {QLatin1StringView("P"), t->p},
                {QLatin1StringView("Q"), t->q}};
    if (const auto* r = std::get_if<Rotation>(&shape))
        return {{a, r->a}, {b, r->b}, {c, r->c}, {QLatin1StringView("O"), r->o}};
    // Whatever is neither of the two above must be a reflection; `std::get` throws if the variant
    // ever holds another kind.
    const auto& m = std::get<Reflection>(shape);
    return {{a, m.a},
            {b, m.b},
            {c, m.c},
            {QLatin1StringView("axis1"), m.axis_p1},
            {QLatin1StringView("axis2"), m.axis_p2}};
}

// Returns the points, and puts what else depends on the kind of shape straight into `out`: the
// screen's name and, for a rotation, its angle and direction.
QJsonObject shape_json(const Shape& shape, QJsonObject& out)
{
    QJsonObject points;
    for (const auto& [name, at] : named_points(shape))
        points[name] = point_json(at);
    if (std::holds_alternative<Translation>(shape)) {
        out[QLatin1String("screen")] = translation_name;
    } else if (const auto* r = std::get_if<Rotation>(&shape)) {
        out[QLatin1String("screen")] = rotation_name;
        out[QLatin1String("angle")] = r->angle;
        // An undecided direction is left out rather than written as false, so that `choice` reads
        // it back as undecided.
        if (r->clockwise)
            out[QLatin1String("clockwise")] = *r->clockwise;
    } else {
        out[QLatin1String("screen")] = reflection_name;
    }
    return points;
}

QJsonObject figure_json(const Figure& figure)
{
    QJsonObject out;
    out[QLatin1String("format")] = format_name;
    out[QLatin1String("version")] = format_version;
    // The right side of an assignment is evaluated first, so `shape_json` has finished adding its
    // keys before the reference to "points" is taken. The object keeps its keys sorted, and a
    // reference taken earlier could be shifted by a key such as "angle".
    out[QLatin1String("points")] = shape_json(figure.shape, out);
    QJsonObject view;
    view[QLatin1String("grid")] = figure.lesson.grid;
    // Written only once chosen: a missing key reads back as unset, which is different from false.
    if (figure.lesson.measurements)
        view[QLatin1String("measurements")] = *figure.lesson.measurements;
    if (figure.lesson.fit)
        view[QLatin1String("fit")] = *figure.lesson.fit;
    out[QLatin1String("view")] = view;
    return out;
}

/// Reads the fields of a figure file's object. The first thing found wrong is kept as the
/// reason to refuse the file; what is read after it is thrown away with the figure.
class Reader {
public:
    Reader(const QJsonObject& root, const FrameOf& frame_of) : root_(root), frame_of_(frame_of) {}

    Reading reading()
    {
        // The shape is given its kind first and its points later, because the kind selects both
        // the frame and the `read` overload.
        Figure figure;
        check_format();
        const QJsonValue screen = root_.value(QLatin1String("screen"));
        // A value that is no string becomes an empty one and matches none of the names; the
        // `isString` branch then tells a missing screen from an unknown one.
        const QString name = screen.toString();
        if (name == translation_name) {
            figure.shape = Translation{};
        } else if (name == rotation_name) {
            figure.shape = Rotation{};
        } else if (name == reflection_name) {
            figure.shape = Reflection{};
        } else if (!screen.isString()) {
            refuse(QCoreApplication::translate("zukei::figure",
                                               "どの画面の図形か（screen）が書かれていません。"));
        } else {
            refuse(QCoreApplication::translate(
                       "zukei::figure",
                       "画面「%1」はありません。translation、rotation、reflection のどれかです。")
                       .arg(name.left(40)));
        }
        const QJsonValue points = root_.value(QLatin1String("points"));
        if (!points.isObject())
            refuse(
                QCoreApplication::translate("zukei::figure", "図形の点（points）がありません。"));
        points_ = points.toObject();
        if (error_.isEmpty()) {
            // `frame_of` receives a shape with only its kind settled, its points still at their
            // defaults. The frame must be set before the visit, because `point` checks against it.
            // With an empty `frame_of`, the default `Frame` is the measure.
            frame_ = frame_of_ ? frame_of_(figure.shape) : Frame{};
            std::visit([this](auto& shape) { read(shape); }, figure.shape);
            figure.lesson = lesson();
        }
        if (!error_.isEmpty())
            return {std::nullopt, error_};
        return {std::move(figure), QString()};
    }

private:
    // Only the first reason is kept, so callers may carry on after a refusal, and the order of the
    // checks decides which message is shown.
    void refuse(const QString& why)
    {
        if (error_.isEmpty())
            error_ = why;
    }

    void check_format()
    {
        if (root_.value(QLatin1String("format")).toString() != format_name) {
            refuse(QCoreApplication::translate(
                "zukei::figure", "図形のファイルではありません（形式の名前が違います）。"));
            return;
        }
        const QJsonValue version = root_.value(QLatin1String("version"));
        const double number = version.toDouble(-1.0);
        // A version must be a whole number from 1 up: 0, 1.5 and "1" in quotes are all refused
        // here, before the comparison with the newest version known.
        if (!version.isDouble() || number != std::floor(number) || number < 1.0) {
            refuse(QCoreApplication::translate("zukei::figure",
                                               "ファイルの版（version）が正しくありません。"));
        } else if (number > format_version) {
            refuse(QCoreApplication::translate(
                       "zukei::figure",
                       "新しい版（%1）のファイルです。このプログラムが読めるのは版 %2 までです。")
                       .arg(number, 0, 'g', 15)
                       .arg(format_version));
        }
    }

    // Gives the origin when the point is missing or malformed. That value never leaves the
    // `Reader`, since the refusal discards the figure.
    WorldPoint point(QLatin1StringView name)
    {
        const QJsonValue value = points_.value(name);
        if (value.isUndefined()) {
            refuse(QCoreApplication::translate("zukei::figure", "点 %1 がありません。").arg(name));
            return {};
        }
        const QJsonArray xy = value.toArray();
        if (!value.isArray() || xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble()) {
            refuse(QCoreApplication::translate("zukei::figure",
                                               "点 %1 の座標が、2つの数 [x, y] ではありません。")
                       .arg(name));
            return {};
        }
        const WorldPoint p{xy[0].toDouble(), xy[1].toDouble()};
        if (!reachable(p, frame_))
            refuse(QCoreApplication::translate("zukei::figure", "点 %1 が画面から遠すぎます。")
                       .arg(name));
        return p;
    }

    // An absent key is an unset choice and no error; a key that is present must be true or false,
    // so null is refused.
    std::optional<bool> choice(const QJsonObject& in, QLatin1StringView name)
    {
        const QJsonValue value = in.value(name);
        if (value.isUndefined())
            return std::nullopt;
        if (!value.isBool()) {
            refuse(QCoreApplication::translate("zukei::figure",
                                               "「%1」は true か false でなければなりません。")
                       .arg(name));
            return std::nullopt;
        }
        return value.toBool();
    }

    void read(Translation& t)
    {
        t.a = point(QLatin1StringView("A"));
        t.b = point(QLatin1StringView("B"));
        t.c = point(QLatin1StringView("C"));
        t.p = point(QLatin1StringView("P"));
        t.q = point(QLatin1StringView("Q"));
    }

    void read(Rotation& r)
    {
        r.a = point(QLatin1StringView("A"));
        r.b = point(QLatin1StringView("B"));
        r.c = point(QLatin1StringView("C"));
        r.o = point(QLatin1StringView("O"));
        const QJsonValue angle = root_.value(QLatin1String("angle"));
        r.angle = angle.toDouble(-1.0);
        // Both ends are allowed, 0 and 360 alike. The missing key is tested first to get its own
        // message.
        if (angle.isUndefined())
            refuse(
                QCoreApplication::translate("zukei::figure", "回転の角度（angle）がありません。"));
        else if (!angle.isDouble() || !(r.angle >= 0.0 && r.angle <= 360.0))
            refuse(QCoreApplication::translate(
                "zukei::figure",
                "回転の角度（angle）は 0 から 360 までの数でなければなりません。"));
        r.clockwise = choice(root_, QLatin1StringView("clockwise"));
    }

    void read(Reflection& m)
    {
        m.a = point(QLatin1StringView("A"));
        m.b = point(QLatin1StringView("B"));
        m.c = point(QLatin1StringView("C"));
        m.axis_p1 = point(QLatin1StringView("axis1"));
        m.axis_p2 = point(QLatin1StringView("axis2"));
        // Only exactly equal points are refused. If both axis points are missing they are equal
        // too, both being the origin, but the message about axis1 came first and stays.
        if (m.axis_p1 == m.axis_p2)
            refuse(QCoreApplication::translate(
                "zukei::figure",
                "対称の軸の2点（axis1、axis2）が重なっていて、軸が決まりません。"));
    }

    Lesson lesson()
    {
        const QJsonValue view = root_.value(QLatin1String("view"));
        Lesson lesson;
        if (view.isUndefined())
            return lesson;
        if (!view.isObject()) {
            refuse(QCoreApplication::translate("zukei::figure",
                                               "表示の選択（view）が正しくありません。"));
            return lesson;
        }
        const QJsonObject in = view.toObject();
        // An absent grid counts as off, while the two choices below stay unset when absent.
        lesson.grid = choice(in, QLatin1StringView("grid")).value_or(false);
        lesson.measurements = choice(in, QLatin1StringView("measurements"));
        lesson.fit = choice(in, QLatin1StringView("fit"));
        return lesson;
    }

    // References, not copies: the object and the function must outlive the `Reader`, as they do in
    // `read_document`.
    const QJsonObject& root_;
    const FrameOf& frame_of_;
    QJsonObject points_;
    Frame frame_;
    QString error_;
};

Reading refused(QString why)
{
    return {std::nullopt, std::move(why)};
}

QString too_large()
{
    // The limit is written out in the message, so it has to change together with `largest_file`.
    return QCoreApplication::translate("zukei::figure", "ファイルが大きすぎます（64 KiB まで）。");
}

/// `bytes` read as a figure file's JSON; `not_json` is what is wrong when they are no JSON
/// object.
Reading read_document(const QByteArray& bytes, const FrameOf& frame_of, const QString& not_json)
{
    if (bytes.size() > largest_file)
        return refused(too_large());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refused(not_json);
    const QJsonObject root = document.object();
    return Reader(root, frame_of).reading();
}

} // namespace

QByteArray to_json(const Figure& figure)
{
    return QJsonDocument(figure_json(figure)).toJson(QJsonDocument::Indented);
}

Reading from_json(const QByteArray& bytes, const FrameOf& frame_of)
{
    return read_document(
        bytes, frame_of,
        QCoreApplication::translate("zukei::figure", "中身が JSON のオブジェクトではありません。"));
}

Reading from_file(const QString& path, const FrameOf& frame_of)
{
    const QFileInfo info(path);
    if (!info.exists())
        return refused(QCoreApplication::translate("zukei::figure", "ファイルがありません。"));
    if (info.isDir())
        return refused(QCoreApplication::translate("zukei::figure", "この名前はフォルダーです。"));
    // A pipe or a device would be read without end, or would block the window.
    if (!info.isFile())
        return refused(QCoreApplication::translate(
            "zukei::figure", "この名前はファイルではなく、装置やパイプなど特別なものです。"));
    if (info.size() > largest_file)
        return refused(too_large());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(
            QCoreApplication::translate("zukei::figure", "ファイルを読めませんでした（%1）。")
                .arg(file.errorString()));
    // One byte more than is taken: a file that grew since it was looked at is still refused.
    const QByteArray bytes = file.read(largest_file + 1);
    // A failed read can return few or no bytes, which would otherwise be reported as bad JSON.
    if (file.error() != QFileDevice::NoError)
        return refused(
            QCoreApplication::translate("zukei::figure", "ファイルを読めませんでした（%1）。")
                .arg(file.errorString()));
    return from_json(bytes, frame_of);
}

// Gives only the encoded text, in the URL-safe alphabet and without padding. `from_link` requires
// `f=` in front of it.
QByteArray to_link(const Figure& figure)
{
    return QJsonDocument(figure_json(figure))
        .toJson(QJsonDocument::Compact)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

Reading from_link(const QString& fragment, const FrameOf& frame_of)
{
    QStringView rest(fragment);
    if (rest.startsWith(u'#'))
        rest = rest.mid(1);
    const QString not_a_link = QCoreApplication::translate(
        "zukei::figure", "リンクから図形を読み取れませんでした。リンクが途中で切れて"
                         "いないか確かめてください。");
    if (!rest.startsWith(QLatin1String("f=")))
        return refused(not_a_link);
    rest = rest.mid(2);
    // Base64 takes four characters for three bytes.
    if (rest.size() > largest_file / 3 * 4 + 4)
        return refused(too_large());
    const QByteArray text = rest.toLatin1();
    // Characters outside Latin-1 do not survive the conversion, so text that differs after the
    // round trip cannot be Base64.
    if (QString::fromLatin1(text) != rest)
        return refused(not_a_link);
    // Without the abort option Qt skips invalid characters, and a damaged link would decode to
    // other bytes.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        text, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return refused(not_a_link);
    // A link cut short may still decode, but its JSON is then incomplete, so it gets the same
    // message as an undecodable one.
    return read_document(*decoded, frame_of, not_a_link);
}

bool reachable(WorldPoint p, const Frame& frame)
{
    // A point may lie off the screen by as much as the frame is wide or high, and no
    // farther: the pupil could never reach it.
    const double width = frame.right - frame.left;
    // y grows upwards, so top minus bottom is positive. For a frame from -10 to 10 across, the
    // width is 20 and x may run from -30 to 30, ends included.
    const double height = frame.top - frame.bottom;
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= frame.left - width &&
           p.x <= frame.right + width && p.y >= frame.bottom - height && p.y <= frame.top + height;
}

// Puts the points to the same test as the `Reader` and gives the name of the first that fails, in
// the order of `named_points`, or an empty string when all pass.
QString unreachable_point(const Shape& shape, const Frame& frame)
{
    for (const auto& [name, at] : named_points(shape)) {
        if (!reachable(at, frame))
            return name;
    }
    return QString();
}

QString open_failure(const QString& name, const QString& error)
{
    // Both texts go into one `arg` call, so a file name that itself contains "%2" is left as it
    // is; chained calls would put the error inside the name.
    return QCoreApplication::translate("zukei::figure", "「%1」を開けませんでした。%2")
        .arg(name, error);
}

} // namespace zukei::figure
