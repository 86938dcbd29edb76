// The windows keep their designed colours on any desktop: under a dark application palette
// (and, run again by CTest, under a dark desktop style) every text still stands out from what
// is behind it, backgrounds and coloured buttons show the colours they are designed with, and
// a coloured button's face is its colour, flat, with a visible focus and press.

#include "tests/desktop/desktop_windows.h"

#include <QStyle>
#include <QStyleOption>
#include <cmath>
#include <optional>

using namespace zukei;
using namespace zukei::test;

namespace {

/// The WCAG relative luminance of an sRGB colour.
double luminance(QRgb rgb)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The colour most pixels of `rect` in `image` have.
QRgb commonest(const QImage& image, QRect rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return best;
}

/// Of the pixels of `rect`, the one that stands out most from `background`: a pixel wholly
/// covered by the text.
QRgb strongest(const QImage& image, QRect rect, QRgb background)
{
    QRgb best = background;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xff000000u;
            if (contrast(p, background) > contrast(best, background))
                best = p;
        }
    }
    return best;
}

bool near(QRgb a, QColor b, int tolerance = 2)
{
    return std::abs(qRed(a) - b.red()) <= tolerance &&
           std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

QString described(QRgb rgb)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}

/// Where a control draws its text, in its own pixels.
QRect text_area(QWidget* widget)
{
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button) &
               widget->rect().adjusted(3, 3, -3, -3);
    }
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    if (qobject_cast<QLineEdit*>(widget))
        return widget->rect().adjusted(3, 3, -3, -3);
    return widget->rect();
}

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage();
}

const QColor white(255, 255, 255);
const QColor black(0, 0, 0);
const QColor orange(255, 128, 0);
const QColor pink(255, 192, 192);
const QColor light_green(192, 255, 192);

/// What a control is designed to show: its background and its text colour.
struct Design {
    QColor background;
    QColor text;
};

std::optional<Design> design(Window window, const QString& name)
{
    const bool opening = window == Window::Opening;
    if (name.startsWith(QLatin1String("Label")))
        return Design{white,
                      name == QLatin1String("Label2") && !opening ? QColor(255, 0, 0) : black};
    if (name == QLatin1String("Text1"))
        return Design{white, black};
    if (opening) {
        if (name.startsWith(QLatin1String("Check")))
            return Design{white, black};
        if (name == QLatin1String("Command1"))
            return Design{light_green, black};
        return std::nullopt;
    }
    const QMap<QString, QColor> buttons = [window] {
        switch (window) {
        case Window::Translation:
            return QMap<QString, QColor>{
                {"Command1", orange}, {"Command2", pink}, {"Command3", light_green}};
        case Window::Rotation:
            return QMap<QString, QColor>{{"Command1", orange},
                                         {"Command4", pink},
                                         {"Command5", light_green},
                                         {"Check1", QColor(128, 255, 255)},
                                         {"Check2", QColor(255, 128, 255)},
                                         {"Check3", QColor(128, 255, 128)}};
        default:
            return QMap<QString, QColor>{{"Command1", orange}, {"Command3", light_green}};
        }
    }();
    if (buttons.contains(name))
        return Design{buttons.value(name), black};
    return std::nullopt;
}

/// A desktop palette of light texts on dark grounds, as a dark theme gives the application.
QPalette dark_palette()
{
    QPalette p(QColor(230, 230, 230), QColor(50, 50, 50), QColor(70, 70, 70), QColor(20, 20, 20),
               QColor(40, 40, 40), QColor(230, 230, 230), QColor(250, 250, 250), QColor(30, 30, 30),
               QColor(45, 45, 45));
    p.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    p.setColor(QPalette::Highlight, QColor(60, 90, 160));
    return p;
}

} // namespace

class TestColours : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_stand_out_in_their_designed_colours_data();
    void texts_stand_out_in_their_designed_colours();
    void windows_are_white();
    void coloured_buttons_show_their_colour_flat_data();
    void coloured_buttons_show_their_colour_flat();
    void a_coloured_button_shows_focus_and_press();
    void a_ticked_opening_box_keeps_black_text_on_green();
    void every_window_carries_the_program_icon();
};

void TestColours::initTestCase()
{
    // Run again under a desktop style by name: a style that is not installed would leave
    // Qt's default and the run would prove nothing.
    const QString style = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!style.isEmpty())
        QCOMPARE(QApplication::style()->name().toLower(), style.toLower());
    QApplication::setPalette(dark_palette());
}

void TestColours::texts_stand_out_in_their_designed_colours_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("name");
    for (Window w : all_windows()) {
        for (const Control& c : control_table(w))
            QTest::addRow("%s, %s", window_name(w), qPrintable(c.name)) << w << c.name;
    }
}

void TestColours::texts_stand_out_in_their_designed_colours()
{
    QFETCH(Window, window);
    QFETCH(QString, name);
    OpenWindow open(window);
    QWidget* widget = open.control(name);
    QVERIFY(widget);
    const QImage image = grabbed(widget);
    const QRect area = text_area(widget) & image.rect();
    QVERIFY(!area.isEmpty());
    const QRgb background = commonest(image, area);
    const QRgb text = strongest(image, area, background);
    const std::optional<Design> d = design(window, name);
    // The screens' red hint line is pure red by design, which on white reaches 4.0:1 and no
    // more; every other text reaches the 4.5:1 that body text needs.
    const bool red = d && d->text == QColor(255, 0, 0);
    QVERIFY2(contrast(text, background) >= (red ? 3.99 : 4.5),
             qPrintable(QStringLiteral("text %1 on %2: contrast %3")
                            .arg(described(text), described(background))
                            .arg(contrast(text, background))));
    if (d) {
        QVERIFY2(near(background, d->background),
                 qPrintable(QStringLiteral("background %1").arg(described(background))));
        QVERIFY2(near(text, d->text, 24),
                 qPrintable(QStringLiteral("text %1").arg(described(text))));
    }
}

void TestColours::windows_are_white()
{
    for (Window w : all_windows()) {
        OpenWindow open(w);
        // The top left corner, outside every control; a screen's canvas is under it.
        const QImage image = grabbed(&open.widget());
        QVERIFY2(
            near(image.pixel(2, 2), white),
            qPrintable(QStringLiteral("%1: %2").arg(window_name(w), described(image.pixel(2, 2)))));
    }
}

void TestColours::coloured_buttons_show_their_colour_flat_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("opening, スタート") << Window::Opening << "Command1" << light_green;
    QTest::newRow("translation, automatic") << Window::Translation << "Command1" << orange;
    QTest::newRow("translation, manual") << Window::Translation << "Command2" << pink;
    QTest::newRow("translation, 初期画面") << Window::Translation << "Command3" << light_green;
    QTest::newRow("rotation, automatic") << Window::Rotation << "Command1" << orange;
    QTest::newRow("rotation, manual") << Window::Rotation << "Command4" << pink;
    QTest::newRow("reflection, automatic") << Window::Reflection << "Command1" << orange;
}

void TestColours::coloured_buttons_show_their_colour_flat()
{
    QFETCH(Window, window);
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    OpenWindow open(window);
    QWidget* button = open.control(name);
    button->clearFocus();
    const QImage image = grabbed(button);
    // Just inside the border, top and bottom, left and right: a gradient or a theme's own
    // face would differ from the colour somewhere along these.
    const int w = image.width();
    const int h = image.height();
    for (QPoint p : {QPoint(2, 2), QPoint(w - 3, 2), QPoint(2, h - 3), QPoint(w - 3, h - 3),
                     QPoint(w / 2, 2), QPoint(w / 2, h - 3)}) {
        QVERIFY2(near(image.pixel(p), colour, 0), qPrintable(QStringLiteral("(%1, %2) is %3")
                                                                 .arg(p.x())
                                                                 .arg(p.y())
                                                                 .arg(described(image.pixel(p)))));
    }
    // A plain one-pixel border of one dark colour.
    const QRgb border = image.pixel(w / 2, 0);
    QVERIFY(contrast(border, colour.rgb()) >= 3.0);
    for (QPoint p : {QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
        QCOMPARE(described(image.pixel(p)), described(border));
}

void TestColours::a_coloured_button_shows_focus_and_press()
{
    OpenWindow open(Window::Translation);
    auto* button = qobject_cast<QPushButton*>(open.control(QStringLiteral("Command1")));
    QVERIFY(button);
    button->clearFocus();
    const QImage plain = grabbed(button);
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());
    const QImage focused = grabbed(button);
    // The focus mark sits just inside the border, where the plain face shows the colour.
    const QPoint inside(button->width() / 2, 1);
    QVERIFY(near(plain.pixel(inside), orange, 0));
    QVERIFY2(contrast(focused.pixel(inside), orange.rgb()) >= 3.0,
             qPrintable(described(focused.pixel(inside))));

    button->setDown(true);
    const QImage pressed = grabbed(button);
    button->setDown(false);
    const QPoint face(4, button->height() / 2);
    QVERIFY(near(plain.pixel(face), orange, 0));
    QVERIFY2(!near(pressed.pixel(face), orange, 16), qPrintable(described(pressed.pixel(face))));
}

void TestColours::a_ticked_opening_box_keeps_black_text_on_green()
{
    OpenWindow open(Window::Opening);
    auto* box = qobject_cast<QCheckBox*>(open.control(QStringLiteral("Check2")));
    box->setChecked(true);
    const QImage image = grabbed(box);
    const QRect area = text_area(box);
    const QRgb background = commonest(image, area);
    QVERIFY2(near(background, QColor(0, 255, 0)), qPrintable(described(background)));
    QVERIFY(near(strongest(image, area, background), black, 24));
}

void TestColours::every_window_carries_the_program_icon()
{
    for (Window w : all_windows()) {
        OpenWindow open(w);
        const QIcon icon = open.widget().windowIcon();
        QVERIFY2(!icon.isNull(), window_name(w));
        // Drawn for a title bar and for a task switcher alike, not scaled up from a speck.
        for (int size : {16, 48, 256}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QStringLiteral("%1: no %2 px icon").arg(window_name(w)).arg(size)));
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }
}

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
