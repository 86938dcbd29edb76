// The picture out of the program: image, SVG, PDF and files, each the picture the canvas shows.
#include "canvas/canvas.h"
#include "tests/support/layers.h"
#include "picture/picture.h"
#include "screen/world_frame.h"

#include <QBuffer>
#include <QPainter>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <numbers>
#include <sys/resource.h>
#include <unistd.h>

using namespace zukei;
using zukei::test::has_color_near;
using zukei::test::near;

namespace {

constexpr double pi = std::numbers::pi;

/// A translation-sized canvas with what every export must carry: a wide red side on the
/// persistent layer, a dotted blue guide line, a hatched sector and a label on the overlay.
struct Scene {
    Canvas canvas{nullptr, QSize(861, 560)};
    WorldFrame frame;

    Scene()
    {
        load_world_frame(canvas, frame);
        canvas.reset(colors::white);
        canvas.line(Layer::persistent, red_from, red_to, Stroke{colors::red, 3});
        canvas.line(Layer::overlay, blue_from, blue_to, Stroke{colors::blue, 1, DashStyle::dot});
        canvas.arc(Layer::overlay, centre, 6, 0.2, pi / 2, Stroke{palette_color(13)}, Radii::both,
                   Fill::hatched(palette_color(13)));
        canvas.text(Layer::overlay, label_at, QStringLiteral("B'"), TextStyle{colors::black, 24});
    }

    static constexpr WorldPoint red_from{-14, -6};
    static constexpr WorldPoint red_to{-4, -6};
    static constexpr WorldPoint blue_from{-14, 6};
    static constexpr WorldPoint blue_to{-4, 6};
    static constexpr WorldPoint centre{6, -6};
    static constexpr WorldPoint label_at{-2, 0};
};

/// Compares `shown` (an image of the whole canvas at any scale) with the canvas at the places
/// every export must show: the red side, the blue dots, the sector's hatch and nothing beside
/// it, and ink where the label is.
void expect_the_scene(const Scene& s, const QImage& shown)
{
    const double scale = shown.width() / double(s.canvas.size().width());
    const auto at = [&](WorldPoint p) { return (s.canvas.to_pixel(p) * scale).toPoint(); };
    // A pixel of `color`'s hue: one-pixel dots drawn smooth by a vector renderer are pale.
    const auto like = [](QColor seen, QColor color) {
        const int white = std::min({seen.red(), seen.green(), seen.blue()});
        const auto lift = [&](int c, int of) { return white + (255 - white) * of / 255 - c; };
        return white < 200 && std::abs(lift(seen.red(), color.red())) < 70 &&
               std::abs(lift(seen.green(), color.green())) < 70 &&
               std::abs(lift(seen.blue(), color.blue())) < 70;
    };
    const auto ink_near = [&](WorldPoint p, QColor color, int radius) {
        const QPoint c = at(p);
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint q = c + QPoint(dx, dy);
                if (shown.rect().contains(q) && like(shown.pixelColor(q), color))
                    return true;
            }
        }
        return false;
    };
    const int reach = int(std::ceil(2 * scale));
    QVERIFY2(ink_near({-9, -6}, Qt::red, reach), "the red side");
    QVERIFY2(ink_near({-9, 6}, Qt::blue, int(std::ceil(4 * scale))), "the blue dots");
    QVERIFY2(!ink_near({-9, 4}, Qt::blue, reach), "nothing beside the dots");
    const QColor hatch = palette_color(13).to_qcolor();
    QVERIFY2(
        ink_near({6 + 3 * std::cos(0.8), -6 + 3 * std::sin(0.8)}, hatch, int(std::ceil(6 * scale))),
        "the hatch inside the sector");
    QVERIFY2(!ink_near({6 - 3, -6 - 3}, hatch, int(std::ceil(6 * scale))),
             "no hatch outside the sector");
    // The label hangs below right of its position.
    const QPoint corner = at(Scene::label_at);
    int dark = 0;
    for (int y = corner.y(); y < corner.y() + int(30 * scale) && y < shown.height(); ++y) {
        for (int x = corner.x(); x < corner.x() + int(30 * scale) && x < shown.width(); ++x)
            dark += shown.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    }
    QVERIFY2(dark > 10 * scale * scale, "the label");
}

QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestPicture : public QObject {
    Q_OBJECT

private slots:
    void the_image_is_the_canvas_at_twice_its_pixels();
    void the_svg_draws_the_picture_as_vectors();
    void the_pdf_is_one_a4_landscape_page_of_the_picture();
    void saving_writes_the_format_the_name_asks_for_data();
    void saving_writes_the_format_the_name_asks_for();
    void a_failed_save_leaves_the_old_file_and_says_why_data();
    void a_failed_save_leaves_the_old_file_and_says_why();
    void the_clipboard_gets_png_and_svg();
    void a_new_file_is_named_for_the_screen_and_the_time();
};

void TestPicture::the_image_is_the_canvas_at_twice_its_pixels()
{
    Scene s;
    const QImage out = picture::image(s.canvas);
    QCOMPARE(out.size(), s.canvas.composite_image().size() * 2);
    expect_the_scene(s, out);
    // Pixel for pixel where the composite is flat: each canvas pixel is a block of four.
    const QImage shown = s.canvas.composite_image();
    int differing = 0;
    for (int y = 0; y < shown.height(); y += 5) {
        for (int x = 0; x < shown.width(); x += 5)
            differing += near(shown.pixelColor(x, y), out.pixelColor(2 * x, 2 * y), 90) ? 0 : 1;
    }
    QVERIFY2(differing < shown.width() * shown.height() / 25 / 100,
             qPrintable(QString::number(differing)));
}

void TestPicture::the_svg_draws_the_picture_as_vectors()
{
    Scene s;
    const QByteArray svg = picture::svg(s.canvas, QStringLiteral("平行移動"));
    QVERIFY(!svg.contains("<image"));
    QVERIFY(svg.count("<polyline") + svg.count("<path") + svg.count("<line") >= 10);
    QVERIFY(svg.contains("<title>平行移動</title>"));
    QVERIFY(svg.contains("B&apos;") || svg.contains("B'"));
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QImage drawn(s.canvas.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(s.canvas.size())));
    painter.end();
    expect_the_scene(s, drawn);
}

void TestPicture::the_pdf_is_one_a4_landscape_page_of_the_picture()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QFAIL("pdftoppm (Debian poppler-utils) renders the PDF for this test; ./dev test installs "
              "it");
    Scene s;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.pdf"));
    write_file(path, picture::pdf(s.canvas, QStringLiteral("平行移動")));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    QVERIFY(info.waitForFinished());
    const QString facts = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
             qPrintable(facts));
    QVERIFY2(facts.contains(QRegularExpression(QStringLiteral(
                 "Page size:\\s+84[12](\\.[0-9]+)? x 595(\\.[0-9]+)? pts \\(A4\\)"))),
             qPrintable(facts));

    // At 72 dpi a page point is a pixel: the picture lies fitted within the 10 mm margins.
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(60000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    const double margin = 10.0 / 25.4 * 144;
    const QSizeF room(page.width() - 2 * margin, page.height() - 2 * margin);
    const double scale =
        std::min(room.width() / s.canvas.size().width(), room.height() / s.canvas.size().height());
    const QSizeF drawn_size = QSizeF(s.canvas.size()) * scale;
    const QPointF origin(margin + (room.width() - drawn_size.width()) / 2,
                         margin + (room.height() - drawn_size.height()) / 2);
    const QImage picture_part =
        page.copy(QRectF(origin, drawn_size).toRect()).convertToFormat(QImage::Format_ARGB32);
    expect_the_scene(s, picture_part);
}

void TestPicture::saving_writes_the_format_the_name_asks_for_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("starts");
    QTest::newRow("png") << QStringLiteral("図.png") << QByteArray("\x89PNG");
    QTest::newRow("svg, in capitals") << QStringLiteral("図.SVG") << QByteArray("<?xml");
    QTest::newRow("pdf") << QStringLiteral("図.pdf") << QByteArray("%PDF");
}

void TestPicture::saving_writes_the_format_the_name_asks_for()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, starts);
    Scene s;
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QCOMPARE(picture::save(s.canvas, path, QStringLiteral("平行移動")), std::nullopt);
    QVERIFY(read_file(path).startsWith(starts));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name}); // nothing left beside it
}

void TestPicture::a_failed_save_leaves_the_old_file_and_says_why_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("a folder that does not exist") << QStringLiteral("missing folder");
    QTest::newRow("a name that is a folder") << QStringLiteral("folder");
    QTest::newRow("a read-only folder") << QStringLiteral("read-only");
    QTest::newRow("a file size limit (a full disk)") << QStringLiteral("full");
    QTest::newRow("a name of no picture format") << QStringLiteral("format");
}

void TestPicture::a_failed_save_leaves_the_old_file_and_says_why()
{
    QFETCH(QString, failure);
    Scene s;
    QTemporaryDir dir;
    const QByteArray old_bytes("the worksheet from last week");
    QString path = dir.filePath(QStringLiteral("図.png"));
    bool has_old_file = true;
    QString mount_point;
    rlimit old_limit{};
    if (failure == QLatin1String("missing folder")) {
        path = dir.filePath(QStringLiteral("nowhere/図.png"));
        has_old_file = false;
    } else if (failure == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("図.png")));
        has_old_file = false;
    } else if (failure == QLatin1String("format")) {
        path = dir.filePath(QStringLiteral("図.txt"));
        write_file(path, old_bytes);
    } else if (failure == QLatin1String("read-only")) {
        if (geteuid() == 0) {
            // Permissions do not hold the superuser back: a file system mounted read-only does.
            mount_point = dir.filePath(QStringLiteral("ro"));
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ro")));
            write_file(mount_point + QStringLiteral("/図.png"), old_bytes);
            QProcess mount;
            mount.start(QStringLiteral("mount"),
                        {QStringLiteral("--bind"), mount_point, mount_point});
            mount.waitForFinished();
            QProcess remount;
            remount.start(QStringLiteral("mount"),
                          {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), mount_point});
            remount.waitForFinished();
            if (mount.exitCode() != 0 || remount.exitCode() != 0) {
                QProcess::execute(QStringLiteral("umount"), {mount_point});
                QSKIP("the superuser may not mount here, and no other way makes a folder read-only "
                      "for it");
            }
            path = mount_point + QStringLiteral("/図.png");
        } else {
            write_file(path, old_bytes);
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        }
    } else if (failure == QLatin1String("full")) {
        write_file(path, old_bytes);
        // Writing past the limit fails with EFBIG, as a full disk fails with ENOSPC.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_limit);
        rlimit small = old_limit;
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    if (has_old_file && failure != QLatin1String("read-only"))
        write_file(path, old_bytes);

    const std::optional<QString> message =
        picture::save(s.canvas, path, QStringLiteral("平行移動"));

    if (failure == QLatin1String("full"))
        setrlimit(RLIMIT_FSIZE, &old_limit);
    if (!mount_point.isEmpty())
        QProcess::execute(QStringLiteral("umount"), {mount_point});
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(message.has_value());
    QVERIFY2(message->contains(QFileInfo(path).fileName()), qPrintable(*message));
    QVERIFY2(message->contains(QStringLiteral("保存できませんでした")), qPrintable(*message));
    if (has_old_file) {
        const QString kept = mount_point.isEmpty() ? path : mount_point + QStringLiteral("/図.png");
        QCOMPARE(read_file(kept), old_bytes);
    }
    // No half-written file stays behind beside it.
    const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
    QVERIFY2(left.size() <= 1, qPrintable(left.join(u' ')));
}

void TestPicture::the_clipboard_gets_png_and_svg()
{
    Scene s;
    std::unique_ptr<QMimeData> data(picture::mime_data(s.canvas, QStringLiteral("平行移動")));
    QVERIFY(data->hasImage());
    QImage png;
    QVERIFY(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    QCOMPARE(png.size(), s.canvas.composite_image().size() * 2);
    QVERIFY(QSvgRenderer(data->data(QStringLiteral("image/svg+xml"))).isValid());
}

void TestPicture::a_new_file_is_named_for_the_screen_and_the_time()
{
    const QDateTime at(QDate(2026, 12, 22), QTime(14, 5, 31));
    QCOMPARE(picture::suggested_name(QStringLiteral("平行移動"), at),
             QStringLiteral("平行移動_2026-12-22_1405.png"));
    QCOMPARE(picture::format_of(QStringLiteral("a.Pdf")), picture::Format::pdf);
    QCOMPARE(picture::format_of(QStringLiteral("a.jpeg")), std::nullopt);
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
