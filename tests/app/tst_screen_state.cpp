/*
 * Runs the program's shell on a scripted clock and compares the JSON description of its screen
 * with the live widgets. Each test builds its own `Running`, opens a movement screen by ticking
 * its box and pressing Start, and then reads the state or the noted frame costs. The cost tests
 * check which work is noted, in what order, how many entries are kept and how much of the canvas a
 * frame repaints.
 */
#include "app/form1.h"
#include "app/screen_state.h"
#include "app/shell.h"
#include "reflection/form4.h"
#include "rotation/form3.h"
#include "tests/reflection/form4_mode_table.h"
#include "tests/rotation/form3_mode_table.h"
#include "tests/support/scripted_clock.h"
#include "tests/translation/form2_mode_table.h"
#include "window/controls.h"
#include "translation/form2.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace zukei;
using namespace zukei::test;

namespace {

/// The program's shell on a clock that does not wait, started.
struct Running {
    test::ScriptedClock clock;
    // The shell is built on the clock, so the clock must be declared first: members are built in
    // this order and destroyed in reverse.
    Shell shell{clock};
    Running() { shell.start(); }

    // Works from the opening screen only: the box is ticked first, because Start opens the screen
    // that the ticks select.
    void open(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(shell.form1().ui().start_button, Qt::LeftButton);
    }
};

/// Why the state's controls do not say what the window's designer-named controls show;
/// empty when they do.
QString controls_disagreement(const QWidget& window, const QJsonObject& controls)
{
    // Counts the widgets compared, so that the state can also be checked for controls the window
    // does not have.
    int named = 0;
    for (const QWidget* widget : window.findChildren<const QWidget*>()) {
        if (widget->objectName().isEmpty())
            continue;
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const auto* edit = qobject_cast<const QLineEdit*>(widget);
        // Named widgets of other kinds, such as containers, are not expected in the state and do
        // not count.
        if (!label && !button && !edit)
            continue;
        ++named;
        const QString name = widget->objectName();
        // A control missing from the state gives an empty object here, so it reads as having no
        // text and as neither shown nor enabled.
        const QJsonObject state = controls.value(name).toObject();
        const QString text = label ? label->text() : button ? button->text() : edit->text();
        if (state.value(QStringLiteral("text")).toString() != text)
            return QStringLiteral("%1 says '%2', not '%3'")
                .arg(name, state.value(QStringLiteral("text")).toString(), text);
        // Visibility is taken relative to the window, so a control counts as shown even while the
        // window itself is hidden.
        if (state.value(QStringLiteral("shown")).toBool() != widget->isVisibleTo(&window))
            return name + QStringLiteral(" shown wrongly");
        if (state.value(QStringLiteral("enabled")).toBool() != widget->isEnabled())
            return name + QStringLiteral(" enabled wrongly");
        if (button && button->isCheckable() &&
            state.value(QStringLiteral("checked")).toBool() != button->isChecked())
            return name + QStringLiteral(" checked wrongly");
    }
    // Every named control has matched by now, so a difference in number means the state lists
    // something extra, or has left out a control whose empty values happened to agree.
    if (named != controls.size())
        return QStringLiteral("%1 controls in the state for %2 in the window")
            .arg(controls.size())
            .arg(named);
    return {};
}

} // namespace

// The first test is driven by a table of steps; the others each set up their own scene.
class TestScreenState : public QObject {
    Q_OBJECT

private slots:
    void the_state_is_the_shown_window_data();
    void the_state_is_the_shown_window();
    void no_window_shown_after_the_end();
    void an_animation_and_a_drag_are_noted_as_they_run();
    void frame_costs_keep_the_latest();
    void the_frames_of_a_translation_repaint_part_of_the_canvas();
};

using Steps = std::function<void(Running&)>;

// Each row holds the steps as a function, which the test runs on a fresh shell; the form and mode
// are what the state should report afterwards.
void TestScreenState::the_state_is_the_shown_window_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("form");
    // The mode by the test tables' names; empty for the opening screen, which has none.
    QTest::addColumn<QString>("mode");

    QTest::newRow("opening screen") << Steps([](Running&) {}) << "Form1" << QString();
    QTest::newRow("opening screen, translation ticked") << Steps([](Running& p) {
        QTest::mouseClick(p.shell.form1().ui().translation_box, Qt::LeftButton);
    }) << "Form1" << QString();
    QTest::newRow("translation opened")
        << Steps([](Running& p) { p.open(p.shell.form1().ui().translation_box); }) << "Form2"
        << name_of(TranslationMode::Editing);
    // The manual button is clicked three times and the screen must still be in its stepping mode,
    // not yet moved.
    QTest::newRow("translation, three manual steps") << Steps([](Running& p) {
        p.open(p.shell.form1().ui().translation_box);
        for (int i = 0; i < 3; ++i)
            p.shell.form2().ui().manual_button->click();
    }) << "Form2" << name_of(TranslationMode::Stepping);
    QTest::newRow("translation done") << Steps([](Running& p) {
        p.open(p.shell.form1().ui().translation_box);
        p.shell.form2().ui().automatic_button->click();
    }) << "Form2" << name_of(TranslationMode::Moved);
    QTest::newRow("back at the opening screen") << Steps([](Running& p) {
        p.open(p.shell.form1().ui().translation_box);
        p.shell.form2().ui().opening_button->click();
    }) << "Form1" << QString();
    QTest::newRow("rotation done") << Steps([](Running& p) {
        p.open(p.shell.form1().ui().rotation_box);
        p.shell.form3()->ui().automatic_button->click();
    }) << "Form3" << name_of(RotationMode::Rotated);
    QTest::newRow("reflection done") << Steps([](Running& p) {
        p.open(p.shell.form1().ui().reflection_box);
        p.shell.form4()->ui().automatic_button->click();
    }) << "Form4" << name_of(ReflectionMode::Reflected);
}

void TestScreenState::the_state_is_the_shown_window()
{
    QFETCH(Steps, steps);
    QFETCH(QString, form);
    QFETCH(QString, mode);
    Running p;
    steps(p);
    const QJsonObject state = shown_screen_state(p.shell);
    QCOMPARE(state.value(QStringLiteral("form")).toString(), form);
    const QWidget* window = p.shell.shown_window();
    QVERIFY(window);
    QCOMPARE(window->metaObject()->className(), "zukei::" + form.toLatin1());
    QCOMPARE(state.value(QStringLiteral("title")).toString(), window->windowTitle());
    QCOMPARE(state.value(QStringLiteral("mode")).toString(), mode);
    // The key must be absent on the opening screen, which has no animation. This has to be checked
    // apart from the value, because a missing key also reads as false on the next line.
    QCOMPARE(state.contains(QStringLiteral("animating")), !mode.isEmpty());
    QCOMPARE(state.value(QStringLiteral("animating")).toBool(), false);
    const QString disagreement =
        controls_disagreement(*window, state.value(QStringLiteral("controls")).toObject());
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
}

void TestScreenState::no_window_shown_after_the_end()
{
    Running p;
    p.open(p.shell.form1().ui().translation_box);
    p.shell.close_all();
    // A missing key would be undefined, which is not null, so this requires the form to be present
    // and explicitly null.
    QVERIFY(shown_screen_state(p.shell).value(QStringLiteral("form")).isNull());
}

void TestScreenState::an_animation_and_a_drag_are_noted_as_they_run()
{
    Running p;
    p.open(p.shell.form1().ui().translation_box);
    Form2& screen = p.shell.form2();
    // Halfway through the translation the state says it runs, and the frames drawn so far
    // are noted, each after the one before.
    QJsonObject halfway;
    // Opening the screen may already have used the clock, so it is reset to have the pauses
    // counted from the click.
    p.clock.reset();
    p.clock.at_pause(15, [&] { halfway = shown_screen_state(p.shell); });
    // The scripted clock does not wait, so the whole animation has run by the time the click
    // returns, and `halfway` was filled in on the way.
    QTest::mouseClick(screen.ui().automatic_button, Qt::LeftButton);
    QCOMPARE(halfway.value(QStringLiteral("animating")).toBool(), true);

    const QJsonArray costs = frame_costs(p.shell);
    int steps = 0, paints = 0;
    // Starts below zero, so that a first frame at time 0 passes the order check.
    double last_start = -1;
    for (const QJsonValue& v : costs) {
        const QJsonObject c = v.toObject();
        QVERIFY(c.value(QStringLiteral("ms")).toDouble() >= 0);
        // Costs of other windows, such as the opening screen, are left out of the order check and
        // the counts.
        if (c.value(QStringLiteral("window")).toString() != QLatin1String("Form2"))
            continue;
        const double start = c.value(QStringLiteral("start")).toDouble();
        QVERIFY(start >= last_start);
        last_start = start;
        const QString work = c.value(QStringLiteral("work")).toString();
        steps += work == QLatin1String("step");
        paints += work == QLatin1String("paint");
        QVERIFY(work != QLatin1String("drag"));
    }
    // The translation takes 30 steps, which is why the state was captured at pause 15.
    QCOMPARE(steps, 30);
    QVERIFY(paints > 0);

    // The undo, then a drag of A: its moves are noted as drags, and a move with no drag
    // under way is not.
    QTest::mouseClick(screen.ui().automatic_button, Qt::LeftButton);
    // Reads the costs afresh on each call, so the count can be compared before and after the drag.
    const auto drags = [&] {
        int n = 0;
        for (const QJsonValue& v : frame_costs(p.shell))
            n += v.toObject().value(QStringLiteral("work")).toString() == QLatin1String("drag");
        return n;
    };
    screen.mouse_move({0, 0});
    QCOMPARE(drags(), 0);
    // Pressing on A at (-11, 2) starts the drag; the two moves that follow should add one note
    // each, the press and the release none.
    screen.mouse_down({-11, 2});
    QVERIFY(shown_screen_state(p.shell).value(QStringLiteral("dragging")).toBool());
    screen.mouse_move({-10.5, 2});
    screen.mouse_move({-10, 2});
    screen.mouse_up({-10, 2});
    QCOMPARE(drags(), 2);
}

// Ten notes more than the limit are made, with starts from 0 to kept + 9. The ten oldest must go,
// leaving 10 at the front and kept + 9 at the back.
void TestScreenState::frame_costs_keep_the_latest()
{
    FrameCosts costs;
    for (std::size_t i = 0; i < FrameCosts::kept + 10; ++i)
        costs.note({FrameCosts::Work::Step, double(i), 1, 0});
    QCOMPARE(costs.costs().size(), FrameCosts::kept);
    QCOMPARE(costs.costs().front().start_ms, 10.0);
    QCOMPARE(costs.costs().back().start_ms, double(FrameCosts::kept + 9));
}

void TestScreenState::the_frames_of_a_translation_repaint_part_of_the_canvas()
{
    // A frame repaints where the triangle was and where it is now, never the whole canvas:
    // in the browser every pixel repainted is uploaded to the page again.
    Running p;
    p.open(p.shell.form1().ui().translation_box);
    Form2& screen = p.shell.form2();
    // The size is scaled to device pixels, so that on a high-density screen it is in the same unit
    // as the noted pixels.
    const qreal ratio = screen.canvas_view().devicePixelRatioF();
    const QSize size = screen.canvas_view().size() * ratio;
    const qint64 whole = qint64(size.width()) * size.height();
    // Painting done while the screen opened is skipped; only costs noted from here on belong to
    // the animation.
    const std::size_t before = screen.frame_costs().costs().size();
    QTest::mouseClick(screen.ui().automatic_button, Qt::LeftButton);
    const auto& costs = screen.frame_costs().costs();
    int paints = 0;
    for (std::size_t i = before; i < costs.size(); ++i) {
        // Steps, and paints that touched no pixels, say nothing about the repainted area.
        if (costs[i].work != FrameCosts::Work::Paint || costs[i].pixels == 0)
            continue;
        ++paints;
        // Half the canvas is a generous limit for two triangles, yet a full repaint is sure to
        // break it.
        QVERIFY2(costs[i].pixels < whole / 2,
                 qPrintable(QStringLiteral("%1 of %2 pixels").arg(costs[i].pixels).arg(whole)));
    }
    // Without this the test would pass even if no paint had been noted at all.
    QVERIFY(paints > 0);
}

QTEST_MAIN(TestScreenState)
#include "tst_screen_state.moc"
