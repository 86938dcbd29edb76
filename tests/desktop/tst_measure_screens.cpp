// The measurements (計測) on the real screens: the key and the menu entry, the choice kept for
// the next screen and the next run, the classroom's scale, and the pictures taken of the
// canvas.
#include "app/form1.h"
#include "app/shell.h"
#include "picture/picture.h"
#include "reflection/form4.h"
#include "rotation/form3.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"
#include "translation/form2.h"
#include "window/controls.h"
#include "window/view_choices.h"
#include "window/window_view.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace zukei;
using namespace zukei::test;

namespace {

QStringList overlay_texts(const Canvas& canvas)
{
    QStringList out;
    for (const DrawnText& t : texts_on(canvas, Layer::overlay))
        out << t.text;
    return out;
}

/// The box of the first text `text` on the overlay.
std::optional<WorldBox> box_of_text(const Canvas& canvas, const QString& text)
{
    for (const DrawnText& t : texts_on(canvas, Layer::overlay)) {
        if (t.text == text)
            return t.box;
    }
    return std::nullopt;
}

} // namespace

class TestMeasureScreens : public QObject {
    Q_OBJECT

private slots:
    void the_choice_goes_to_the_next_screen_and_into_the_file();
    void the_texts_keep_their_place_at_the_classroom_scale_data();
    void the_texts_keep_their_place_at_the_classroom_scale();
    void pictures_hold_the_measurements();
    void m_in_the_angle_box_switches_them_and_types_nothing();
};

void TestMeasureScreens::the_choice_goes_to_the_next_screen_and_into_the_file()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zukei.conf"));
    QSettings settings(path, QSettings::IniFormat);
    SharedViewChoices choices(&settings);
    ScriptedClock clock;
    Shell shell(clock, &choices);
    shell.start();
    Form1& opening = shell.form1();
    QVERIFY(QTest::qWaitForWindowExposed(&opening));
    opening.ui().translation_box->setChecked(true);
    opening.ui().start_button->click();
    Form2& translation = shell.form2();
    QTRY_VERIFY(translation.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&translation));
    QVERIFY(!overlay_texts(translation.canvas()).contains(QStringLiteral("右へ16、上へ3")));
    // 計測 is in the canvas's menu, checkable, on the key M.
    QAction& entry = translation.measure_action();
    QVERIFY(translation.view().menu().actions().contains(&entry));
    QCOMPARE(entry.shortcut(), QKeySequence(Qt::Key_M));
    QTest::keyClick(&translation, Qt::Key_M);
    QVERIFY(entry.isChecked());
    QVERIFY(choices.choices().measurements);
    QVERIFY(overlay_texts(translation.canvas()).contains(QStringLiteral("右へ16、上へ3")));

    translation.ui().opening_button->click(); // オープニングへ
    QTRY_VERIFY(opening.isVisible());
    opening.ui().rotation_box->setChecked(true);
    opening.ui().start_button->click();
    Form3* rotation = shell.form3();
    QVERIFY(rotation);
    QTRY_VERIFY(rotation->isVisible());
    QVERIFY(rotation->measure_action().isChecked());
    // The rotation's start triangle has AB = 17.0.
    QVERIFY(overlay_texts(rotation->canvas()).contains(QStringLiteral("17.0")));
    {
        QSettings again(path, QSettings::IniFormat);
        QVERIFY(read_view_choices(again).measurements);
    }
    // Off again from the menu: the figure is as it is without them.
    rotation->measure_action().trigger();
    QVERIFY(!choices.choices().measurements);
    QCOMPARE(overlay_texts(rotation->canvas()), (QStringList{"A ", "B ", "C ", "O"}));
    shell.close_all();
}

void TestMeasureScreens::the_texts_keep_their_place_at_the_classroom_scale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("designed size") << 1.0;
    QTest::newRow("twice") << 2.0;
    QTest::newRow("one and a half") << 1.5;
}

void TestMeasureScreens::the_texts_keep_their_place_at_the_classroom_scale()
{
    QFETCH(double, scale);
    ScriptedClock clock;
    Form4 reflection(clock);
    reflection.show();
    reflection.activation_step();
    reflection.view().set_windowed_scale(scale);
    reflection.measure_action().trigger();
    reflection.ui().automatic_button->click();
    // BC runs from (-14, -1) to (-8, -6), its image from (14, -1) to (8, -6): each 7.8 long,
    // each text below its side, away from A and A' at y = 7; the world frame is the same at
    // every scale.
    const std::vector<DrawnText> texts = texts_on(reflection.canvas(), Layer::overlay);
    int found = 0;
    for (const DrawnText& t : texts) {
        if (t.text != QStringLiteral("7.8"))
            continue;
        ++found;
        const double middle_x = (t.box.left + t.box.right) / 2;
        QVERIFY(std::abs(std::abs(middle_x) - 11) < 3);
        QVERIFY(t.box.top < -1);
        QVERIFY(t.box.bottom > -10);
    }
    QCOMPARE(found, 2);
    QVERIFY(box_of_text(reflection.canvas(), QStringLiteral("12.8")));
}

void TestMeasureScreens::pictures_hold_the_measurements()
{
    ScriptedClock clock;
    Form2 translation(clock);
    translation.show();
    translation.activation_step();
    translation.measure_action().trigger();
    translation.ui().automatic_button->click();
    const QByteArray svg = picture::svg(translation.canvas(), QStringLiteral("平行移動"));
    // The drawing keeps the texts as texts, cut where the face changes (the full-width
    // equals signs come from the Japanese face).
    for (const char* run : {">AA'</text>", ">PQ</text>", ">16.3</text>", ">13.5</text>"})
        QVERIFY2(svg.contains(run), run);
    // The PNG has the teal of BC's length below BC, at (-9, -8).
    const QImage image = picture::image(translation.canvas(), 1.0);
    const QRect area = picture::area(translation.canvas());
    const QPointF at = translation.canvas().to_pixel({-9, -9}) - area.topLeft();
    bool teal = false;
    for (int dx = -30; dx <= 30 && !teal; ++dx) {
        for (int dy = -15; dy <= 15 && !teal; ++dy) {
            const QColor c = image.pixelColor(int(at.x()) + dx, int(at.y()) + dy);
            teal = near(c, side_colors[1].to_qcolor(), 30);
        }
    }
    QVERIFY(teal);
}

void TestMeasureScreens::m_in_the_angle_box_switches_them_and_types_nothing()
{
    ScriptedClock clock;
    Form3 rotation(clock);
    rotation.show();
    rotation.activation_step();
    QVERIFY(QTest::qWaitForWindowActive(&rotation));
    rotation.ui().angle_box->setFocus();
    QTRY_VERIFY(rotation.ui().angle_box->hasFocus());
    QTest::keyClick(rotation.ui().angle_box, Qt::Key_M);
    QVERIFY(rotation.measure_action().isChecked());
    QCOMPARE(rotation.ui().angle_box->text(), QStringLiteral("45"));
    QVERIFY(overlay_texts(rotation.canvas()).contains(QStringLiteral("17.0")));
    // The lesson modes' keys reach their entries from the box as well.
    QTest::keyClick(rotation.ui().angle_box, Qt::Key_P);
    QVERIFY(rotation.predicting());
    QTest::keyClick(rotation.ui().angle_box, Qt::Key_F);
    QVERIFY(rotation.figure_fitted());
    QTest::keyClick(rotation.ui().angle_box, Qt::Key_R);
    QCOMPARE(rotation.ui().angle_box->text(), QStringLiteral("45"));
}

QTEST_MAIN(TestMeasureScreens)
#include "tst_measure_screens.moc"
