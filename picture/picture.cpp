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
#include <QSaveFile>
#include <QSvgGenerator>

namespace zukei::picture {

namespace {

constexpr double page_margin_mm = 10.0;

QByteArray png_of(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// Why `file` could not be written, for the pupil or teacher who asked.
QString reason(const QFileDevice& file)
{
    QString why;
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        why = QCoreApplication::translate("zukei::picture", "このフォルダーには書き込めません。");
        break;
    case QFileDevice::ResourceError:
        why = QCoreApplication::translate("zukei::picture", "ディスクの空きが足りません。");
        break;
    case QFileDevice::WriteError:
        why = QCoreApplication::translate("zukei::picture",
                                          "書き込みの途中で失敗しました。ディスクがいっぱいか、ファ"
                                          "イルの大きさの上限を超えています。");
        break;
    case QFileDevice::OpenError:
        why =
            QCoreApplication::translate("zukei::picture", "このフォルダーにファイルを作れません。");
        break;
    default:
        why = QCoreApplication::translate("zukei::picture", "書き込めませんでした。");
        break;
    }
    const QString detail = file.errorString();
    return detail.isEmpty()
               ? why
               : QCoreApplication::translate("zukei::picture", "%1（%2）").arg(why, detail);
}

/// Where a painter on `device` may draw on its page: its coordinates start at the margins.
QRectF paint_area(const QPagedPaintDevice& device)
{
    return QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
}

QString cannot_save(const QString& path, const QString& why)
{
    return QCoreApplication::translate("zukei::picture", "「%1」を保存できませんでした。%2")
        .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

QImage image(const Canvas& canvas, qreal scale)
{
    const QImage& layer = canvas.persistent_image();
    const qreal ratio = layer.isNull() ? canvas.device_pixel_ratio() : layer.devicePixelRatio();
    const QSizeF logical = layer.isNull() ? QSizeF(canvas.size()) : layer.deviceIndependentSize();
    // A full-screen canvas on a 4K display at 200 % would make an image of half a gigabyte:
    // the long side is held to what a printer or a worksheet can use.
    constexpr double longest = 8192.0;
    const double long_side = std::max(logical.width(), logical.height()) * ratio;
    if (long_side * scale > longest)
        scale = longest / long_side;
    QImage out((logical * ratio * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.scale(ratio * scale, ratio * scale);
    canvas.render(painter);
    return out;
}

QByteArray svg(const Canvas& canvas, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(canvas.size());
    generator.setViewBox(QRect(QPoint(0, 0), canvas.size()));
    generator.setTitle(title);
    generator.setDescription(QCoreApplication::translate("zukei::picture", "図形の移動"));
    QPainter painter(&generator);
    canvas.render(painter);
    painter.end();
    return bytes;
}

void draw_fitted(const Canvas& canvas, QPainter& painter, const QRectF& page)
{
    const QSizeF size(canvas.size());
    if (size.isEmpty() || page.isEmpty())
        return;
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.save();
    painter.translate(page.center() - QPointF(size.width(), size.height()) * scale / 2.0);
    painter.scale(scale, scale);
    canvas.render(painter);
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
    QPainter painter(&writer);
    draw_fitted(canvas, painter, paint_area(writer));
    painter.end();
    return bytes;
}

void print(const Canvas& canvas, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    draw_fitted(canvas, painter, paint_area(printer));
    painter.end();
}

QMimeData* mime_data(const Canvas& canvas, const QString& title)
{
    auto* data = new QMimeData;
    const QImage picture = image(canvas);
    data->setImageData(picture);
    data->setData(QStringLiteral("image/png"), png_of(picture));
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

std::optional<QString> save(const Canvas& canvas, const QString& path, const QString& title)
{
    const std::optional<Format> format = format_of(path);
    if (!format) {
        return cannot_save(path, QCoreApplication::translate(
                                     "zukei::picture",
                                     "名前の終わりを .png、.svg、.pdf のどれかにしてください。"));
    }
    QByteArray bytes;
    switch (*format) {
    case Format::png:
        bytes = png_of(image(canvas));
        break;
    case Format::svg:
        bytes = svg(canvas, title);
        break;
    case Format::pdf:
        bytes = pdf(canvas, title);
        break;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannot_save(path, reason(file));
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString why = reason(file);
        file.cancelWriting();
        return cannot_save(path, why);
    }
    return std::nullopt;
}

QString suggested_name(const QString& screen, const QDateTime& at)
{
    return screen + at.toString(QStringLiteral("_yyyy-MM-dd_HHmm")) + QStringLiteral(".png");
}

} // namespace zukei::picture
