// Renders the program's SVG icon at the sizes desktops ask for, at build time, so that the
// program carries its icon without needing Qt's SVG plugins where it runs. Each size is
// written as its raw pixels (premultiplied ARGB, 32 bits, row after row): reading a PNG would
// have Qt load every image format plugin it has at start-up, to ask which one reads it.
//
// usage: zukei_render_icon [--png] ICON.svg OUTPUT_DIR SIZE...
// --png writes zukei-SIZE.png instead, for the browser build's page and its web app manifest.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[])
{
    const bool png = argc > 1 && QByteArray(argv[1]) == "--png";
    if (png) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fputs("usage: zukei_render_icon [--png] ICON.svg OUTPUT_DIR SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "zukei_render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        if (png) {
            const QString file = QStringLiteral("%1/zukei-%2.png").arg(out).arg(size);
            if (!image.save(file, "PNG")) {
                std::fprintf(stderr, "zukei_render_icon: cannot write %s\n", qPrintable(file));
                return 1;
            }
            continue;
        }
        const QString file = QStringLiteral("%1/zukei-%2.argb").arg(out).arg(size);
        QFile raw(file);
        if (!raw.open(QIODevice::WriteOnly) ||
            raw.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) !=
                image.sizeInBytes()) {
            std::fprintf(stderr, "zukei_render_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
