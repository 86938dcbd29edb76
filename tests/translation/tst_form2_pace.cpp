#include "tests/translation/form2_probe.h"

#include <QElapsedTimer>

using namespace zukei;
using namespace zukei::test;

class TestForm2Pace : public QObject {
    Q_OBJECT

private slots:
    void thirty_frames_take_their_seventy_milliseconds_each();
};

void TestForm2Pace::thirty_frames_take_their_seventy_milliseconds_each()
{
    ClockPacer pacer;
    Form2 form(pacer);
    form.show();
    form.activation_step();
    // A pupil's click arriving during the animation is handled inside a pause and ignored.
    bool handled = false;
    QTimer::singleShot(500, &form, [&] {
        form.ui().Command2->click();
        handled = true;
    });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(form.ui().Command1, Qt::LeftButton);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 30 * 70, qPrintable(QString::number(elapsed)));
    QVERIFY(handled);
    QCOMPARE(form.mode(), TranslationMode::Moved);
    QCOMPARE(form.step_count(), 0);
    QCOMPARE(mode_disagreement(form), QString());
}

QTEST_MAIN(TestForm2Pace)
#include "tst_form2_pace.moc"
