#include "picture/picture.h"

#include "canvas/canvas.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <cerrno>
#include <cmath>
#ifdef Q_OS_WIN
#include <winerror.h>
#endif

namespace zukei::picture {

namespace {

constexpr double page_margin_mm = 10.0;

/// A cause of a failed write the user can act on, as the system names it (errno, or on Windows
/// the system's own error code, from which Qt's text of a file's failure is made there) and in
/// the program's words.
struct Cause {
    int code;
    const char* words;
};

constexpr const char* no_space =
    QT_TRANSLATE_NOOP("zukei::picture", "ディスクの空きが足りません。");

#ifdef Q_OS_WIN
// Windows says "path not found" for a file where a folder should be too.
constexpr Cause causes[] = {
    {ERROR_DISK_FULL, no_space},
    {ERROR_HANDLE_DISK_FULL, no_space},
    {ERROR_ACCESS_DENIED, QT_TRANSLATE_NOOP("zukei::picture", "ここに書き込む権限がありません。")},
    {ERROR_WRITE_PROTECT, QT_TRANSLATE_NOOP("zukei::picture", "このディスクは読み取り専用です。")},
    {ERROR_PATH_NOT_FOUND, QT_TRANSLATE_NOOP("zukei::picture", "このフォルダーはありません。")},
    {ERROR_FILENAME_EXCED_RANGE, QT_TRANSLATE_NOOP("zukei::picture", "名前が長すぎます。")},
};
#else
constexpr Cause causes[] = {
    {ENOSPC, no_space},
#ifdef EDQUOT
    {EDQUOT, QT_TRANSLATE_NOOP("zukei::picture", "使える容量の上限に達しました。")},
#endif
    {EFBIG, QT_TRANSLATE_NOOP("zukei::picture", "ファイルの大きさの上限を超えました。")},
    {EACCES, QT_TRANSLATE_NOOP("zukei::picture", "ここに書き込む権限がありません。")},
    {EPERM, QT_TRANSLATE_NOOP("zukei::picture", "ここに書き込む権限がありません。")},
    {EROFS, QT_TRANSLATE_NOOP("zukei::picture", "このディスクは読み取り専用です。")},
    {ENOENT, QT_TRANSLATE_NOOP("zukei::picture", "このフォルダーはありません。")},
    {ENOTDIR,
     QT_TRANSLATE_NOOP("zukei::picture", "フォルダーの名前のところにファイルがあります。")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("zukei::picture", "名前が長すぎます。")},
    {EIO, QT_TRANSLATE_NOOP("zukei::picture", "ディスクの読み書きに失敗しました。")},
    {ELOOP,
     QT_TRANSLATE_NOOP("zukei::picture", "シンボリックリンクが輪になっているか、多すぎます。")},
};
#endif

QString translated(const char* text)
{
    return QCoreApplication::translate("zukei::picture", text);
}

/// What the system said about the last failure of `device`, empty when it said nothing.
QString system_text(const QIODevice& device)
{
    const QString said = device.errorString();
    return said == QFile().errorString() ? QString() : said;
}

QString with_system_text(const QString& words, const QString& system)
{
    return system.isEmpty()
               ? words
               : QCoreApplication::translate("zukei::picture", "%1（%2）").arg(words, system);
}

/// The cause in words, the system's own text beside it. The system's text is the errno's
/// (strerror, in the program's locale), so comparing it with each cause's text finds the
/// errno Qt keeps to itself; otherwise Qt's kind of failure gives the words.
QString cause(QFileDevice::FileError error, const QString& system)
{
    QString words;
    for (const Cause& known : causes) {
        if (!system.isEmpty() && system == qt_error_string(known.code)) {
            words = translated(known.words);
            break;
        }
    }
    if (words.isEmpty()) {
        switch (error) {
        case QFileDevice::ResourceError:
            words = translated(no_space); // Qt's name for ENOSPC
            break;
        case QFileDevice::OpenError:
            words = QCoreApplication::translate("zukei::picture", "ファイルを作れませんでした。");
            break;
        case QFileDevice::RenameError:
            words = QCoreApplication::translate("zukei::picture",
                                                "書き終えたファイルをこの名前で置けませんでした。");
            break;
        default:
            words = QCoreApplication::translate("zukei::picture", "書き込めませんでした。");
            break;
        }
    }
    return with_system_text(words, system);
}

QString reason(const QFileDevice& file)
{
    return cause(file.error(), system_text(file));
}

QString cannot_save(const QString& path, const QString& why)
{
    return QCoreApplication::translate("zukei::picture", "「%1」を保存できませんでした。%2")
        .arg(QDir::toNativeSeparators(path), why);
}

/// The generic family the labels fall back on: they are set in a Gothic face.
constexpr QLatin1StringView generic_family("sans-serif");

/// `family` as a CSS font-family list names it, quoted: whatever its characters (spaces,
/// digits, ＭＳ Ｐゴシック's full-width letters), it stays one name.
QString quoted_family(QString family)
{
    family.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return u'\'' + family + u'\'';
}

/// `svg` as Qt's generator writes it, each font-family the name of one face, with the generic
/// family after each: a reader without the face draws the labels in a Gothic of its own, not
/// in its default serif.
QByteArray with_generic_family(const QByteArray& svg)
{
    static const QRegularExpression attribute(QStringLiteral("font-family=\"([^\"]*)\""));
    const QString text = QString::fromUtf8(svg);
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype done = 0;
    for (const QRegularExpressionMatch& found : attribute.globalMatch(text)) {
        out += QStringView(text).mid(done, found.capturedStart() - done);
        out += QLatin1String("font-family=\"") + quoted_family(found.captured(1)) +
               QLatin1String(", ") + generic_family + u'"';
        done = found.capturedEnd();
    }
    out += QStringView(text).mid(done);
    return out.toUtf8();
}

std::optional<QByteArray> png_of(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

QString format_name(Format format)
{
    switch (format) {
    case Format::png:
        return QCoreApplication::translate("zukei::picture", "PNG 画像");
    case Format::svg:
        return QCoreApplication::translate("zukei::picture", "SVG 図");
    case Format::pdf:
        break;
    }
    return QCoreApplication::translate("zukei::picture", "PDF 文書");
}

/// Where a save to `path` lands: `path` with each symbolic link followed to its target, as
/// QSaveFile follows them; nothing for a loop (or a chain longer than the system follows).
std::optional<QString> resolved(const QString& path)
{
    QFileInfo info(path);
    for (int links = 0; links < 40; ++links) {
        if (!info.isSymLink())
            return info.filePath();
        info.setFile(info.symLinkTarget());
    }
    return std::nullopt;
}

/// Writes all of `bytes` to an unbuffered `file`. A short write, as the disk fills up, is
/// followed by another for the rest, which then fails with the system's reason.
bool write_all(QFileDevice& file, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return file.flush();
}

/// Writes `bytes` to `path` through a temporary file that replaces it only once whole.
std::optional<QString> write_bytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, every write reaches the system at once and a failure shows before the commit,
    // with the system's reason. Buffered, a file under Qt's 16 KiB buffer is written only inside
    // commit(), which then renames the short file into place although writing it failed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannot_save(path, reason(file));
    if (!write_all(file, bytes)) {
        const QString why = reason(file);
        file.cancelWriting();
        return cannot_save(path, why);
    }
    if (!file.commit())
        return cannot_save(path, reason(file));
    return std::nullopt;
}

/// Where a painter on `device` may draw on its page: its coordinates start at the margins.
QRectF paint_area(const QPagedPaintDevice& device)
{
    return QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
}

/// The drawing as Qt's generator makes it, titled `title`.
QByteArray drawing(const Canvas& canvas, const QString& title)
{
    const QRect shown = area(canvas);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(shown.size());
    // In the canvas's own pixels: the drawing's coordinates are the canvas's.
    generator.setViewBox(shown);
    generator.setTitle(title);
    generator.setDescription(QCoreApplication::translate("zukei::picture", "図形の移動"));
    QPainter painter;
    if (!painter.begin(&generator))
        return {};
    canvas.render(painter, shown, Controls::left_out);
    painter.end();
    return bytes;
}

} // namespace

std::optional<QByteArray> encoded(const Snapshot& picture, Format format)
{
    switch (format) {
    case Format::png:
        return png_of(picture.image);
    case Format::svg:
        return picture.svg.isEmpty() ? std::nullopt
                                     : std::optional(with_generic_family(picture.svg));
    case Format::pdf:
        break;
    }
    return picture.pdf.isEmpty() ? std::nullopt : std::optional(picture.pdf);
}

QRect area(const Canvas& canvas)
{
    const QRect whole(QPoint(0, 0), canvas.size());
    const QRectF drawn = canvas.drawn_area();
    if (whole.isEmpty() || drawn.isEmpty())
        return whole;
    const double margin = std::abs(canvas.pixels_per_unit());
    return drawn.adjusted(-margin, -margin, margin, margin).toAlignedRect() & whole;
}

QImage image(const Canvas& canvas, qreal scale)
{
    // The designed size, not the window's pixels: a full-screen canvas on a 4K board would
    // make an image of 6642 x 4320, a second's work to encode, and a worksheet gains nothing.
    const QRect shown = area(canvas);
    const QSizeF designed = QSizeF(shown.size()) / canvas.scale();
    if (designed.isEmpty() || !(scale > 0.0))
        return {};
    // The long side is held to what a printer or a worksheet can use.
    constexpr double longest = 8192.0;
    const double long_side = std::max(designed.width(), designed.height());
    if (long_side * scale > longest)
        scale = longest / long_side;
    const QSize size = (designed * scale).toSize();
    if (size.isEmpty())
        return {};
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {}; // out of memory
    out.fill(Qt::white);
    QPainter painter(&out);
    // The calls carry the window's scale in their pens and fonts: drawn at this factor, they
    // come out as at scale 1 times `scale`.
    const double factor = scale / canvas.scale();
    painter.scale(factor, factor);
    painter.translate(-shown.topLeft());
    canvas.render(painter, shown, Controls::left_out);
    return out;
}

QByteArray svg(const Canvas& canvas, const QString& title)
{
    const QByteArray made = drawing(canvas, title);
    return made.isEmpty() ? made : with_generic_family(made);
}

void draw_fitted(const Canvas& canvas, QPainter& painter, const QRectF& page)
{
    const QRect shown = area(canvas);
    const QSizeF size(shown.size());
    if (size.isEmpty() || page.isEmpty())
        return;
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.save();
    painter.translate(page.center() - QPointF(size.width(), size.height()) * scale / 2.0);
    painter.scale(scale, scale);
    painter.translate(-shown.topLeft());
    canvas.render(painter, shown, Controls::left_out);
    painter.restore();
}

QByteArray pdf(const Canvas& canvas, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::translate("zukei::picture", "図形の移動"));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                    QMarginsF(page_margin_mm, page_margin_mm, page_margin_mm, page_margin_mm),
                    QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    draw_fitted(canvas, painter, paint_area(writer));
    painter.end();
    return bytes;
}

Snapshot snapshot(const Canvas& canvas, const QString& title)
{
    return {image(canvas), drawing(canvas, title), pdf(canvas, title), area(canvas).size()};
}

bool print(const Snapshot& picture, QPrinter& printer)
{
    QSvgRenderer drawing(picture.svg);
    const QSizeF size(picture.size);
    if (!drawing.isValid() || size.isEmpty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = paint_area(printer);
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    const QSizeF fitted = size * scale;
    drawing.render(&painter,
                   QRectF(page.center() - QPointF(fitted.width(), fitted.height()) / 2.0, fitted));
    return painter.end();
}

QMimeData* mime_data(const Canvas& canvas, const QString& title)
{
    auto* data = new QMimeData;
    const QImage picture = image(canvas);
    if (const std::optional<QByteArray> png = png_of(picture)) {
        data->setImageData(picture);
        data->setData(QStringLiteral("image/png"), *png);
    }
    data->setData(QStringLiteral("image/svg+xml"), svg(canvas, title));
    return data;
}

std::optional<Format> format_of(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return Format::png;
    if (suffix == QLatin1String("svg"))
        return Format::svg;
    if (suffix == QLatin1String("pdf"))
        return Format::pdf;
    return std::nullopt;
}

std::optional<QString> refusal(const QString& path)
{
    if (!format_of(path)) {
        return cannot_save(path, QCoreApplication::translate(
                                     "zukei::picture",
                                     "名前の終わりを .png、.svg、.pdf のどれかにしてください。"));
    }
    return place_refusal(path);
}

std::optional<QString> place_refusal(const QString& path)
{
    const std::optional<QString> target = resolved(path);
    if (!target)
        return cannot_save(path, cause(QFileDevice::OpenError, qt_error_string(ELOOP)));
    // A save replaces what the name leads to with a new file: a folder, a device node or a
    // pipe put there would be lost, and the superuser may even replace /dev/null.
    const QFileInfo info(*target);
    if (!info.exists())
        return std::nullopt;
    if (info.isDir()) {
        return cannot_save(
            path, QCoreApplication::translate("zukei::picture", "この名前はフォルダーです。"));
    }
    if (!info.isFile()) {
        return cannot_save(path, QCoreApplication::translate(
                                     "zukei::picture", "この名前はファイルではなく、装置やパイプ"
                                                       "など特別なものです。"));
    }
    if (!info.isWritable()) {
        // Only to learn the system's reason: this open fails as the check says, writing nothing.
        QFile probe(*target);
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
            return std::nullopt;
        const QString system = system_text(probe);
        if (system != qt_error_string(EACCES) && system != qt_error_string(EPERM))
            return cannot_save(path, cause(probe.error(), system)); // a read-only disk, …
        const QString words =
            info.permissions().testFlag(QFileDevice::WriteOwner)
                ? QCoreApplication::translate("zukei::picture",
                                              "このファイルを書き換える権限がありません。")
                : QCoreApplication::translate("zukei::picture",
                                              "このファイルは読み取り専用で、書き換えられません。");
        return cannot_save(path, with_system_text(words, system));
    }
    return std::nullopt;
}

std::optional<QString> save(const Canvas& canvas, const QString& path, const QString& title)
{
    return save(snapshot(canvas, title), path);
}

std::optional<QString> save(const Snapshot& picture, const QString& path)
{
    if (std::optional<QString> refused = refusal(path))
        return refused;
    const Format format = *format_of(path);
    if (picture.size.isEmpty()) {
        return cannot_save(
            path, QCoreApplication::translate("zukei::picture",
                                              "図の大きさが0なので、保存する図がありません。"));
    }
    const std::optional<QByteArray> bytes = encoded(picture, format);
    if (!bytes) {
        return cannot_save(path, QCoreApplication::translate(
                                     "zukei::picture",
                                     "%1を作れませんでした。メモリーが足りないのかもしれません。")
                                     .arg(format_name(format)));
    }
    return write_bytes(path, *bytes);
}

std::optional<QString> write_whole(const QString& path, const QByteArray& bytes)
{
    if (std::optional<QString> refused = place_refusal(path))
        return refused;
    return write_bytes(path, bytes);
}

QString suggested_name(const QString& screen, const QDateTime& at)
{
    return screen + at.toString(QStringLiteral("_yyyy-MM-dd_HHmm")) + QStringLiteral(".png");
}

} // namespace zukei::picture
