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
    TimerClock clock;
    Form2 form(clock);
    form.show();
    form.activation_step();
    // A pupil's click arriving during the animation is handled inside a pause and ignored.
    bool handled = false;
    QTimer::singleShot(500, &form, [&] {
        form.ui().manual_button->click();
        handled = true;
    });
    QElapsedTimer elapsed_clock;
    elapsed_clock.start();
    QTest::mouseClick(form.ui().automatic_button, Qt::LeftButton);
    // The click has only started the animation: the event loop runs its frames.
    QVERIFY(form.animating());
    QTRY_VERIFY_WITH_TIMEOUT(!form.animating(), 20000);
    const qint64 elapsed = elapsed_clock.elapsed();
    QVERIFY2(elapsed >= 30 * 70, qPrintable(QString::number(elapsed)));
    QVERIFY(handled);
    QCOMPARE(form.scene().mode(), TranslationMode::Moved);
    QCOMPARE(form.scene().step_count(), 0);
    QCOMPARE(mode_disagreement(form), QString());
}

QTEST_MAIN(TestForm2Pace)
#include "tst_form2_pace.moc"
