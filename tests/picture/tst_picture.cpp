// The picture out of the program: image, SVG, PDF and files, each the picture the canvas shows.
#include "canvas/canvas.h"
#include "tests/support/layers.h"
#include "picture/picture.h"
#include "screen/world_frame.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <numbers>
// The files' failures below are made with POSIX calls; on Windows those rows are skipped.
#ifdef Q_OS_WIN
#include <winerror.h>
#else
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace zukei;
using zukei::test::has_color_near;
using zukei::test::near;

namespace {

constexpr double pi = std::numbers::pi;

/// A translation-sized canvas with what every export must carry: a wide red side on the
/// persistent layer, a dotted blue guide line, a hatched sector and a label on the overlay.
struct Scene {
    Canvas canvas;
    WorldFrame frame;

    /// At the window's `scale`, the canvas `scale` times its designed 861 x 560 pixels.
    explicit Scene(double scale = 1.0)
        : canvas(nullptr, QSize(int(std::lround(designed.width() * scale)),
                                int(std::lround(designed.height() * scale))))
    {
        canvas.begin_rescale(scale);
        canvas.end_rescale();
        load_world_frame(canvas, frame);
        canvas.reset(colors::white);
        canvas.line(Layer::persistent, red_from, red_to, Stroke{colors::red, 3});
        canvas.line(Layer::overlay, blue_from, blue_to, Stroke{colors::blue, 1, DashStyle::dot});
        canvas.arc(Layer::overlay, centre, 6, 0.2, pi / 2, Stroke{palette_color(13)}, Radii::both,
                   Fill::hatched(palette_color(13)));
        canvas.text(Layer::overlay, label_at, QStringLiteral("B'"), TextStyle{colors::black, 24});
    }

    static constexpr QSize designed{861, 560};
    static constexpr WorldPoint red_from{-14, -6};
    static constexpr WorldPoint red_to{-4, -6};
    static constexpr WorldPoint blue_from{-14, 6};
    static constexpr WorldPoint blue_to{-4, 6};
    static constexpr WorldPoint centre{6, -6};
    static constexpr WorldPoint label_at{-2, 0};
};

/// Where world point `p` of `canvas` lies on `shown`, an image of the canvas's picture
/// (`picture::area`) at any scale.
QPointF picture_point(const Canvas& canvas, const QImage& shown, WorldPoint p)
{
    const QRect area = picture::area(canvas);
    return (canvas.to_pixel(p) - QPointF(area.topLeft())) * (shown.width() / double(area.width()));
}

/// Compares `shown` (an image of the canvas's picture at any scale) with the canvas at the
/// places every export must show: the red side, the blue dots, the sector's hatch and nothing
/// beside it, and ink where the label is.
void expect_the_scene(const Scene& s, const QImage& shown)
{
    const double scale = shown.width() / double(picture::area(s.canvas).width());
    const auto at = [&](WorldPoint p) { return picture_point(s.canvas, shown, p).toPoint(); };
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

#ifndef Q_OS_WIN
/// What the directory entry `path` is, without following a link: "file", "link", "pipe",
/// "folder", "socket", "none" or "other".
QString kind_of(const QString& path)
{
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("socket");
    return QStringLiteral("other");
}

/// Runs `step` when it goes out of scope, also when a check returns early.
class Finally {
public:
    explicit Finally(std::function<void()> step) : step_(std::move(step)) {}
    ~Finally() { step_(); }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    std::function<void()> step_;
};

/// While it lives, a process of the superuser, whom permissions do not hold back, acts as the
/// user nobody; its saved set-user-ID keeps the way back. Any other user stays as it is.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        if (geteuid() == 0)
            active_ = setresgid(65534, 65534, 0) == 0 && setresuid(65534, 65534, 0) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (active_) {
            [[maybe_unused]] const int user = setresuid(0, 0, 0);
            [[maybe_unused]] const int group = setresgid(0, 0, 0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool active_ = false;
};

/// Lowers the limit on the size of a file this process writes to `bytes` while it lives:
/// writing past it fails with EFBIG (SIGXFSZ ignored), as a full disk fails with ENOSPC.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};
#endif

/// A small canvas with one line: each format's file of it stays under Qt's 16 KiB write
/// buffer, where a failed write used to show only inside the commit.
struct SmallScene {
    Canvas canvas{nullptr, QSize(120, 80)};
    WorldFrame frame;

    SmallScene()
    {
        load_world_frame(canvas, frame);
        canvas.line(Layer::persistent, {-10, -5}, {10, 5}, Stroke{colors::red, 3});
    }
};

} // namespace

class TestPicture : public QObject {
    Q_OBJECT

private slots:
    void the_image_is_the_drawn_part_at_twice_its_pixels();
    void the_image_is_twice_the_designed_size_at_any_scale_data();
    void the_image_is_twice_the_designed_size_at_any_scale();
    void the_svg_draws_the_picture_as_vectors();
    void the_pdf_is_one_a4_landscape_page_of_the_picture();
    void saving_writes_the_format_the_name_asks_for_data();
    void saving_writes_the_format_the_name_asks_for();
    void a_failed_save_leaves_the_old_file_and_says_why_data();
    void a_failed_save_leaves_the_old_file_and_says_why();
    void a_write_that_fails_under_the_buffer_keeps_the_old_file_data();
    void a_write_that_fails_under_the_buffer_keeps_the_old_file();
    void what_is_not_a_regular_file_is_refused_data();
    void what_is_not_a_regular_file_is_refused();
    void a_link_to_a_file_replaces_the_file_and_keeps_the_link();
    void a_failure_names_its_cause_data();
    void a_failure_names_its_cause();
    void a_picture_that_cannot_be_made_is_not_saved_data();
    void a_picture_that_cannot_be_made_is_not_saved();
    void the_clipboard_gets_png_and_svg();
    void the_picture_is_what_is_drawn_and_a_square_round_it_data();
    void the_picture_is_what_is_drawn_and_a_square_round_it();
    void the_svg_holds_nothing_beyond_its_view_box();
    void the_svg_names_the_labels_face_then_a_generic_family_data();
    void the_svg_names_the_labels_face_then_a_generic_family();
    void a_new_file_is_named_for_the_screen_and_the_time();
};

void TestPicture::the_image_is_the_drawn_part_at_twice_its_pixels()
{
    Scene s;
    const QImage out = picture::image(s.canvas);
    const QRect area = picture::area(s.canvas);
    QCOMPARE(out.size(), area.size() * 2);
    expect_the_scene(s, out);
    // Pixel for pixel where the composite is flat: each canvas pixel is a block of four.
    const QImage shown = s.canvas.composite_image().copy(area);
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
    // As large as the picture's area, and its view box that area of the canvas.
    const QRect area = picture::area(s.canvas);
    QVERIFY(area.width() < s.canvas.size().width());
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.viewBoxF(), QRectF(area));
    // The size, in millimetres, is that of the area's pixels at the generator's resolution.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("<svg [^>]*width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""))
            .match(QString::fromUtf8(svg));
    QVERIFY(size.hasMatch());
    const double mm_per_pixel = 25.4 / QSvgGenerator().resolution();
    QVERIFY(std::abs(size.captured(1).toDouble() - area.width() * mm_per_pixel) < 0.01);
    QVERIFY(std::abs(size.captured(2).toDouble() - area.height() * mm_per_pixel) < 0.01);
    QImage drawn(area.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(area.size())));
    painter.end();
    expect_the_scene(s, drawn);
}

void TestPicture::the_pdf_is_one_a4_landscape_page_of_the_picture()
{
#ifdef Q_OS_WIN
    QVERIFY(picture::pdf(Scene().canvas, QStringLiteral("平行移動")).startsWith("%PDF-"));
    QSKIP("poppler's pdfinfo and pdftoppm read the page; a Windows program under wine can start "
          "them but not read their output");
#endif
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
    const QSizeF area(picture::area(s.canvas).size());
    const double scale = std::min(room.width() / area.width(), room.height() / area.height());
    const QSizeF drawn_size = area * scale;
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
#ifdef Q_OS_WIN
    if (failure == QLatin1String("read-only") || failure == QLatin1String("full"))
        QSKIP("a folder read-only for its owner and a file size limit are POSIX's");
#else
    rlimit old_limit{};
#endif
    if (failure == QLatin1String("missing folder")) {
        path = dir.filePath(QStringLiteral("nowhere/図.png"));
        has_old_file = false;
    } else if (failure == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("図.png")));
        has_old_file = false;
    } else if (failure == QLatin1String("format")) {
        path = dir.filePath(QStringLiteral("図.txt"));
        write_file(path, old_bytes);
#ifndef Q_OS_WIN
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
#endif
    }
    if (has_old_file && failure != QLatin1String("read-only"))
        write_file(path, old_bytes);

    const std::optional<QString> message =
        picture::save(s.canvas, path, QStringLiteral("平行移動"));

#ifndef Q_OS_WIN
    if (failure == QLatin1String("full"))
        setrlimit(RLIMIT_FSIZE, &old_limit);
#endif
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

void TestPicture::the_image_is_twice_the_designed_size_at_any_scale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("the designed size") << 1.0;
    QTest::newRow("zoomed to 250 %") << 2.5;
    // The designed window at the largest scale that fits 3840 x 2160: its canvas 3321 x 2160.
    QTest::newRow("full screen on a 4K board") << 2160.0 / 560.0;
}

void TestPicture::the_image_is_twice_the_designed_size_at_any_scale()
{
    QFETCH(double, scale);
    const Scene designed;
    const Scene s(scale);
    const QImage out = picture::image(s.canvas);
    // Twice the designed size of its area: the area's logical size at the window's scale,
    // halved by the scale, doubled.
    const QRect area = picture::area(s.canvas);
    QCOMPARE(out.size(), (QSizeF(area.size()) / scale * 2).toSize());
    expect_the_scene(s, out);
    // The same picture as at scale 1, pens and labels in proportion: only anti-aliased edges,
    // the hatch's pixel grid and the edges of the area, which the pens' pixel of slack moves by
    // a pixel or two, may differ. The images are compared through the world's points.
    const QImage at_one = picture::image(designed.canvas);
    QVERIFY2(std::abs(out.width() - at_one.width()) <= at_one.width() / 100 &&
                 std::abs(out.height() - at_one.height()) <= at_one.height() / 100,
             qPrintable(QStringLiteral("%1 x %2 against %3 x %4")
                            .arg(out.width())
                            .arg(out.height())
                            .arg(at_one.width())
                            .arg(at_one.height())));
    const QPoint corner_at_one = picture::area(designed.canvas).topLeft();
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < at_one.height(); y += 2) {
        for (int x = 0; x < at_one.width(); x += 2) {
            const bool ink = at_one.pixelColor(x, y).lightness() < 200;
            const WorldPoint p = designed.canvas.to_world(corner_at_one + QPointF(x, y) / 2.0);
            const QPoint there = picture_point(s.canvas, out, p).toPoint();
            // The last pixel or two of the larger image have none in the other.
            if (!out.rect().adjusted(1, 1, -1, -1).contains(there))
                continue;
            // The hatch's lines keep to the image's own pixels, which lie on another fraction
            // of the canvas's at each scale: inside the sector, the checks above suffice.
            const WorldPoint from_centre = p - Scene::centre;
            const double angle = std::atan2(from_centre.y, from_centre.x);
            if (std::hypot(from_centre.x, from_centre.y) < 6 - 0.3 && angle > 0.15 &&
                angle < pi / 2 + 0.05)
                continue;
            inked += ink ? 1 : 0;
            // Give or take a pixel: the area's corner lies on another fraction of a pixel.
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const QPoint q = there + QPoint(dx, dy);
                    matched = out.rect().contains(q) &&
                              near(at_one.pixelColor(x, y), out.pixelColor(q), 90);
                }
            }
            differing += matched ? 0 : 1;
        }
    }
    QVERIFY(inked > 1000);
    QVERIFY2(differing < inked / 5,
             qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
    // The clipboard's image likewise.
    std::unique_ptr<QMimeData> data(picture::mime_data(s.canvas, QStringLiteral("平行移動")));
    QImage png;
    QVERIFY(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    QCOMPARE(png.size(), out.size());
}

void TestPicture::a_write_that_fails_under_the_buffer_keeps_the_old_file_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << QStringLiteral("図.png");
    QTest::newRow("svg") << QStringLiteral("図.svg");
    QTest::newRow("pdf") << QStringLiteral("図.pdf");
}

void TestPicture::a_write_that_fails_under_the_buffer_keeps_the_old_file()
{
    QFETCH(QString, name);
#ifdef Q_OS_WIN
    QSKIP("the failing write is made with a POSIX file size limit");
#else
    SmallScene s;
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // How large the new file is: under the buffer, over the limit below.
    QVERIFY(picture::save(s.canvas, path, QStringLiteral("平行移動")) == std::nullopt);
    const qint64 size = QFileInfo(path).size();
    QVERIFY2(size > 256 && size < 16 * 1024, qPrintable(QString::number(size)));
    const QByteArray old_bytes("the worksheet from last week");
    write_file(path, old_bytes);

    std::optional<QString> message;
    {
        const FileSizeLimit limit(256);
        message = picture::save(s.canvas, path, QStringLiteral("平行移動"));
    }
    QVERIFY(message.has_value());
    QVERIFY2(message->contains(name), qPrintable(*message));
    QCOMPARE(read_file(path), old_bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
#endif
}

void TestPicture::what_is_not_a_regular_file_is_refused_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a pipe") << QStringLiteral("pipe");
    QTest::newRow("a link to a pipe") << QStringLiteral("link to pipe");
    QTest::newRow("a link to a link to a pipe") << QStringLiteral("link to link");
    QTest::newRow("a link to a folder") << QStringLiteral("link to folder");
    QTest::newRow("a socket") << QStringLiteral("socket");
    QTest::newRow("a loop of links") << QStringLiteral("loop");
}

void TestPicture::what_is_not_a_regular_file_is_refused()
{
    QFETCH(QString, what);
#ifdef Q_OS_WIN
    QSKIP("FIFOs, sockets and symbolic links are POSIX's (QFile::link makes a shortcut on "
          "Windows)");
#else
    Scene s;
    QTemporaryDir dir;
    // Everything lives in the test's own folder: nothing here may ever lead to a real device.
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    const QString folder = dir.filePath(QStringLiteral("folder.png"));
    const QString path = dir.filePath(QStringLiteral("図.png"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    QString target = path;
    int socket_fd = -1;
    if (what == QLatin1String("pipe")) {
        target = pipe;
    } else if (what == QLatin1String("link to pipe")) {
        QVERIFY(QFile::link(pipe, path));
    } else if (what == QLatin1String("link to link")) {
        QVERIFY(QFile::link(pipe, dir.filePath(QStringLiteral("middle.png"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("middle.png")), path));
    } else if (what == QLatin1String("link to folder")) {
        QVERIFY(QFile::link(folder, path));
    } else if (what == QLatin1String("socket")) {
        socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(socket_fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(std::size_t(name.size()) < sizeof(address.sun_path));
        std::copy(name.begin(), name.end(), address.sun_path);
        QCOMPARE(bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    } else if (what == QLatin1String("loop")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("other.png")), path));
        QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("other.png"))));
    }
    const QString kind_before = kind_of(target);
    const QStringList before =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    const std::optional<QString> message =
        picture::save(s.canvas, target, QStringLiteral("平行移動"));
    if (socket_fd >= 0)
        close(socket_fd);

    QVERIFY(message.has_value());
    QVERIFY2(message->contains(QFileInfo(target).fileName()), qPrintable(*message));
    QVERIFY2(message->contains(QStringLiteral("保存できませんでした")), qPrintable(*message));
    QCOMPARE(kind_of(target), kind_before);
    QCOMPARE(kind_of(pipe), QStringLiteral("pipe"));
    QCOMPARE(kind_of(folder), QStringLiteral("folder"));
    QVERIFY(QDir(folder).isEmpty());
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             before);
#endif
}

void TestPicture::a_link_to_a_file_replaces_the_file_and_keeps_the_link()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links are POSIX's (QFile::link makes a shortcut on Windows)");
#else
    Scene s;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("worksheet.png"));
    const QString link = dir.filePath(QStringLiteral("図.png"));
    write_file(file, "the worksheet from last week");
    QVERIFY(QFile::link(QStringLiteral("worksheet.png"), link));
    QCOMPARE(picture::save(s.canvas, link, QStringLiteral("平行移動")), std::nullopt);
    QCOMPARE(kind_of(link), QStringLiteral("link"));
    QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(file).absoluteFilePath());
    QVERIFY(read_file(file).startsWith("\x89PNG"));
#endif
}

void TestPicture::a_failure_names_its_cause_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("code");
    QTest::newRow("a read-only file")
        << QStringLiteral("read-only file") << QStringLiteral("読み取り専用") << EACCES;
    QTest::newRow("someone else's file") << QStringLiteral("someone else's file")
                                         << QStringLiteral("書き換える権限がありません") << EACCES;
    QTest::newRow("a folder without leave to write")
        << QStringLiteral("closed folder") << QStringLiteral("書き込む権限がありません") << EACCES;
    QTest::newRow("a folder that does not exist")
        << QStringLiteral("missing folder") << QStringLiteral("このフォルダーはありません")
        << ENOENT;
    QTest::newRow("a file where a folder should be")
        << QStringLiteral("file as folder")
        << QStringLiteral("フォルダーの名前のところにファイルがあります") << ENOTDIR;
    QTest::newRow("a file size limit")
        << QStringLiteral("size limit") << QStringLiteral("ファイルの大きさの上限") << EFBIG;
    QTest::newRow("4 KiB free on the disk")
        << QStringLiteral("full disk") << QStringLiteral("ディスクの空きが足りません") << ENOSPC;
    QTest::newRow("a read-only disk") << QStringLiteral("read-only disk")
                                      << QStringLiteral("このディスクは読み取り専用") << EROFS;
}

void TestPicture::a_failure_names_its_cause()
{
    QFETCH(QString, failure);
    QFETCH(QString, words);
    QFETCH(int, code);
#ifdef Q_OS_WIN
    // Windows names a failure by its own code, and a file where a folder should be as a folder
    // that is not there; the other causes are made with POSIX permissions, users, mounts and
    // limits.
    Q_UNUSED(code)
    if (failure != QLatin1String("missing folder"))
        QSKIP("made with POSIX permissions, users, mounts or limits, or not told apart on Windows");
    Scene s;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("room/nowhere/図.png"));
    const std::optional<QString> message =
        picture::save(s.canvas, path, QStringLiteral("平行移動"));
    QVERIFY(message.has_value());
    const QString system = qt_error_string(ERROR_PATH_NOT_FOUND);
    QVERIFY2(message->contains(QFileInfo(path).fileName()), qPrintable(*message));
    QVERIFY2(message->contains(words), qPrintable(*message));
    QVERIFY2(message->contains(system), qPrintable(*message + QStringLiteral(" / ") + system));
    QVERIFY(QDir(dir.path()).isEmpty());
#else
    Scene s;
    QTemporaryDir dir;
    const QByteArray old_bytes("the worksheet from last week");
    const QString room = dir.filePath(QStringLiteral("room"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("room")));
    QString path = room + QStringLiteral("/図.png");
    bool has_old_file = true;
    QString mounted;
    const Finally unmount([&] {
        if (!mounted.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {mounted});
    });
    const auto mount = [&](const QStringList& arguments) {
        if (geteuid() != 0)
            return false;
        QProcess process;
        process.start(QStringLiteral("mount"), arguments);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
    // Permissions do not hold the superuser back: the rows of permissions save as the user
    // nobody, in folders it may enter.
    const bool as_ordinary_user = failure == QLatin1String("read-only file") ||
                                  failure == QLatin1String("closed folder") ||
                                  failure == QLatin1String("someone else's file");
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    QVERIFY(QFile::setPermissions(room, QFileDevice::Permissions(0x7777)));
    std::optional<FileSizeLimit> limit;
    if (failure == QLatin1String("read-only file")) {
        write_file(path, old_bytes);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    } else if (failure == QLatin1String("someone else's file")) {
        write_file(path, old_bytes);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadOther));
        if (geteuid() != 0)
            QSKIP("the file of another user needs the superuser to make");
    } else if (failure == QLatin1String("closed folder")) {
        write_file(path, old_bytes);
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
        QVERIFY(QFile::setPermissions(room, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther));
    } else if (failure == QLatin1String("missing folder")) {
        path = room + QStringLiteral("/nowhere/図.png");
        has_old_file = false;
    } else if (failure == QLatin1String("file as folder")) {
        write_file(room + QStringLiteral("/notes"), old_bytes);
        path = room + QStringLiteral("/notes/図.png");
        has_old_file = false;
    } else if (failure == QLatin1String("size limit")) {
        write_file(path, old_bytes);
        limit.emplace(1024);
    } else if (failure == QLatin1String("full disk")) {
        if (!mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                    QStringLiteral("size=256k"), QStringLiteral("tmpfs"), room}))
            QSKIP("only the superuser may mount the small disk this row needs");
        mounted = room;
        QVERIFY(QFile::setPermissions(room, QFileDevice::Permissions(0x7777)));
        write_file(path, old_bytes);
        struct statvfs disk {};
        QCOMPARE(statvfs(QFile::encodeName(room).constData(), &disk), 0);
        const qint64 free_bytes = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        write_file(room + QStringLiteral("/filler"), QByteArray(free_bytes - 4096, 'x'));
        QCOMPARE(statvfs(QFile::encodeName(room).constData(), &disk), 0);
        QCOMPARE(qint64(disk.f_bavail) * qint64(disk.f_frsize), 4096);
    } else if (failure == QLatin1String("read-only disk")) {
        write_file(path, old_bytes);
        if (!mount({QStringLiteral("--bind"), room, room}))
            QSKIP("only the superuser may mount the read-only disk this row needs");
        mounted = room;
        QVERIFY(mount({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), room}));
    }

    std::optional<QString> message;
    if (as_ordinary_user) {
        const AsOrdinaryUser ordinary;
        message = picture::save(s.canvas, path, QStringLiteral("平行移動"));
    } else {
        message = picture::save(s.canvas, path, QStringLiteral("平行移動"));
    }
    limit.reset();

    QVERIFY(message.has_value());
    const QString system = qt_error_string(code);
    QVERIFY2(message->contains(QFileInfo(path).fileName()), qPrintable(*message));
    QVERIFY2(message->contains(words), qPrintable(*message));
    QVERIFY2(message->contains(system), qPrintable(*message + QStringLiteral(" / ") + system));
    if (code != ENOSPC)
        QVERIFY2(!message->contains(QStringLiteral("ディスクがいっぱい")) &&
                     !message->contains(QStringLiteral("ディスクの空き")),
                 qPrintable(*message));
    QVERIFY2(!message->contains(QStringLiteral("Unknown error")), qPrintable(*message));
    if (has_old_file)
        QCOMPARE(read_file(path), old_bytes);
    QFile::setPermissions(room, QFileDevice::Permissions(0x7777));
    const QStringList left = QDir(room).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.size() <= 2, qPrintable(left.join(u' '))); // the old file and the filler
#endif
}

void TestPicture::a_picture_that_cannot_be_made_is_not_saved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("has_old_file");
    QTest::newRow("png over an old file") << QStringLiteral("図.png") << true;
    QTest::newRow("png, a new name") << QStringLiteral("図.png") << false;
    QTest::newRow("svg over an old file") << QStringLiteral("図.svg") << true;
    QTest::newRow("pdf over an old file") << QStringLiteral("図.pdf") << true;
}

void TestPicture::a_picture_that_cannot_be_made_is_not_saved()
{
    QFETCH(QString, name);
    QFETCH(bool, has_old_file);
    // A canvas with no size makes a null image, whose PNG encoder writes nothing.
    Canvas canvas{nullptr, QSize(0, 0)};
    QVERIFY(picture::image(canvas).isNull());
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QByteArray old_bytes("the worksheet from last week");
    if (has_old_file)
        write_file(path, old_bytes);

    const std::optional<QString> message = picture::save(canvas, path, QStringLiteral("平行移動"));

    QVERIFY(message.has_value());
    QVERIFY2(message->contains(name), qPrintable(*message));
    QVERIFY2(message->contains(QStringLiteral("図がありません")), qPrintable(*message));
    if (has_old_file)
        QCOMPARE(read_file(path), old_bytes);
    else
        QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), has_old_file ? 1 : 0);
}

void TestPicture::the_clipboard_gets_png_and_svg()
{
    Scene s;
    std::unique_ptr<QMimeData> data(picture::mime_data(s.canvas, QStringLiteral("平行移動")));
    QVERIFY(data->hasImage());
    QImage png;
    QVERIFY(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    QCOMPARE(png.size(), picture::area(s.canvas).size() * 2);
    const QSvgRenderer drawing(data->data(QStringLiteral("image/svg+xml")));
    QVERIFY(drawing.isValid());
    QCOMPARE(drawing.viewBoxF(), QRectF(picture::area(s.canvas)));
}

void TestPicture::the_picture_is_what_is_drawn_and_a_square_round_it_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<double>("scale");
    QTest::newRow("the scene") << QStringLiteral("scene") << 1.0;
    QTest::newRow("the scene at 250 %") << QStringLiteral("scene") << 2.5;
    QTest::newRow("the scene with the grid") << QStringLiteral("grid") << 1.0;
    QTest::newRow("a side along the canvas's left edge") << QStringLiteral("edge") << 1.0;
    QTest::newRow("nothing drawn") << QStringLiteral("nothing") << 1.0;
    QTest::newRow("the grid alone") << QStringLiteral("grid alone") << 1.0;
}

// The picture's area is the box round what is drawn and one world unit more on each side, in
// whole pixels, within the canvas; the whole canvas when nothing is drawn.
void TestPicture::the_picture_is_what_is_drawn_and_a_square_round_it()
{
    QFETCH(QString, drawing);
    QFETCH(double, scale);
    Scene s(scale);
    if (drawing == QLatin1String("edge")) {
        s.canvas.line(Layer::persistent, {-20, -10}, {-20, 10}, Stroke{colors::red, 3});
    } else if (drawing == QLatin1String("nothing") || drawing == QLatin1String("grid alone")) {
        s.canvas.reset(colors::white);
    }
    const QRect ink = test::box_of(s.canvas.composite_image(), [](QColor c) {
        return c.lightness() < 200 || c.hsvSaturation() > 60;
    });
    if (drawing.startsWith(QLatin1String("grid")))
        s.canvas.set_grid(true);
    const QRect area = picture::area(s.canvas);
    const QRect whole(QPoint(0, 0), s.canvas.size());
    if (ink.isEmpty()) {
        QCOMPARE(area, whole);
        return;
    }
    const int unit = int(s.canvas.pixels_per_unit());
    QVERIFY(unit > 20);
    // A unit and the reach of the calls beyond their ink: half a pen and a pixel, and a
    // quarter of a label's line round its advance and line.
    const int reach = int(std::ceil(14 * scale));
    const QRect with_margin = ink.adjusted(-unit + 1, -unit + 1, unit - 1, unit - 1) & whole;
    QVERIFY2(area.contains(with_margin),
             qPrintable(QStringLiteral("%1 %2 %3 %4 against the ink's %5 %6 %7 %8")
                            .arg(area.left())
                            .arg(area.top())
                            .arg(area.right())
                            .arg(area.bottom())
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())));
    QVERIFY(ink.adjusted(-unit - reach, -unit - reach, unit + reach, unit + reach).contains(area));
    QVERIFY(whole.contains(area));
    if (drawing == QLatin1String("edge"))
        QCOMPARE(area.left(), 0);
}

// With the grid on, its lines run across the whole canvas: the drawing gets them cut at its
// view box, and nothing else beyond it either.
void TestPicture::the_svg_holds_nothing_beyond_its_view_box()
{
    Scene s;
    s.canvas.set_grid(true);
    const QByteArray svg = picture::svg(s.canvas, QStringLiteral("平行移動"));
    const QRectF box = QRectF(picture::area(s.canvas)).adjusted(-4, -4, 4, 4);
    QCOMPARE(QSvgRenderer(svg).viewBoxF(), QRectF(picture::area(s.canvas)));
    // Every point of every line, and where each text stands.
    const QString text = QString::fromUtf8(svg);
    static const QRegularExpression points(QStringLiteral("points=\"([^\"]*)\""));
    static const QRegularExpression text_at(
        QStringLiteral("<text [^>]*x=\"([-0-9.]+)\" y=\"([-0-9.]+)\""));
    int lines = 0;
    for (const QRegularExpressionMatch& line : points.globalMatch(text)) {
        ++lines;
        for (const QString& point : line.captured(1).split(u' ', Qt::SkipEmptyParts)) {
            const QStringList xy = point.split(u',');
            QCOMPARE(xy.size(), 2);
            QVERIFY2(box.contains(QPointF(xy[0].toDouble(), xy[1].toDouble())), qPrintable(point));
        }
    }
    // The grid's lines, the red side and the blue dots.
    QVERIFY(lines > 30);
    int texts = 0;
    for (const QRegularExpressionMatch& at : text_at.globalMatch(text)) {
        ++texts;
        QVERIFY(box.contains(QPointF(at.captured(1).toDouble(), at.captured(2).toDouble())));
    }
    QCOMPARE(texts, 1);
}

void TestPicture::the_svg_names_the_labels_face_then_a_generic_family_data()
{
    QTest::addColumn<QStringList>("families");
    // The face the labels come out in; empty for whichever the system falls back on.
    QTest::addColumn<QString>("face");
    // The platform's family is a face on Windows; on Linux it is fontconfig's generic Sans
    // Serif, and the Gothic after it is the face.
    const QStringList program{QGuiApplication::font().family(), QStringLiteral("IPAPGothic"),
                              QStringLiteral("IPAexGothic"), QStringLiteral("sans-serif")};
    const bool platform_face = QFontInfo(QFont(program.front())).family() == program.front();
    QTest::newRow("the program's: the platform's family, the Gothic after it")
        << program << (platform_face ? program.front() : QStringLiteral("IPAPGothic"));
    QTest::newRow("a face the system has")
        << QStringList{QStringLiteral("IPAPMincho")} << QStringLiteral("IPAPMincho");
    QTest::newRow("a family the system has no face of")
        << QStringList{QStringLiteral("No Such Face Anywhere")} << QString();
}

// The labels' font names the family asked for ("Sans Serif" for the platform's), which another
// program matches to a face of its own: the drawing names the face the screen and the PDF draw
// them in, a generic family after it for a reader without that face.
void TestPicture::the_svg_names_the_labels_face_then_a_generic_family()
{
    QFETCH(QStringList, families);
    QFETCH(QString, face);
    // The canvas takes the application's font when it is made.
    const QFont before = QGuiApplication::font();
    QFont font = before;
    font.setFamilies(families);
    QGuiApplication::setFont(font);
    const auto scene = std::make_unique<Scene>();
    QGuiApplication::setFont(before);
    const QString svg = QString::fromUtf8(picture::svg(scene->canvas, QStringLiteral("平行移動")));
    static const QRegularExpression text_family(
        QStringLiteral("<text [^>]*font-family=\"([^\"]*)\""));
    QStringList named;
    for (const QRegularExpressionMatch& text : text_family.globalMatch(svg))
        named << text.captured(1);
    QCOMPARE(named.size(), 1);
    // The face quoted, as one name of a CSS family list, the generic family after it.
    const QRegularExpressionMatch list =
        QRegularExpression(QStringLiteral("^'([^']+)', sans-serif$")).match(named.front());
    QVERIFY2(list.hasMatch(), qPrintable(named.front()));
    const QString named_face = list.captured(1);
    if (!face.isEmpty())
        QCOMPARE(named_face, face);
    QVERIFY2(QFontDatabase::families().contains(named_face), qPrintable(named_face));
    // The same in a saved file and on the clipboard.
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("picture.svg"));
    QCOMPARE(picture::save(scene->canvas, saved, QStringLiteral("平行移動")), std::nullopt);
    std::unique_ptr<QMimeData> copied(
        picture::mime_data(scene->canvas, QStringLiteral("平行移動")));
    for (const QByteArray& other :
         {read_file(saved), copied->data(QStringLiteral("image/svg+xml"))}) {
        const QRegularExpressionMatch there = text_family.match(QString::fromUtf8(other));
        QVERIFY(there.hasMatch());
        QCOMPARE(there.captured(1), named.front());
    }
    // The PDF embeds that face.
#ifdef Q_OS_WIN
    QSKIP("poppler's pdffonts reads the PDF; a Windows program under wine can start it but not "
          "read its output");
#endif
    const QString path = dir.filePath(QStringLiteral("picture.pdf"));
    write_file(path, picture::pdf(scene->canvas, QStringLiteral("平行移動")));
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {path});
    QVERIFY(fonts.waitForFinished());
    const QString embedded = QString::fromUtf8(fonts.readAllStandardOutput());
    QVERIFY2(embedded.contains(QString(named_face).remove(u' ')),
             qPrintable(named_face + QStringLiteral(" / ") + embedded));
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
