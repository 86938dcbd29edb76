// The windows in English: every text the pupil reads is translated and fits its control at
// the font the control gets, no control leaves its window or runs into another, and a screen
// reader reads English names and descriptions.

#include "canvas/canvas.h"
#include "window/controls.h"
#include "window/fonts.h"
#include "app/form1.h"
#include "translation/form2.h"
#include "rotation/form3.h"
#include "reflection/form4.h"
#include "window/picture_commands.h"
#include "window/window_view.h"
#include "app/language.h"
#include "window/picture_commands.h"
#include "tests/support/scripted_clock.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStyleOption>
#include <QtTest>
#include <functional>
#include <memory>
#include <type_traits>

using namespace zukei;

namespace {

// True as soon as one UTF-16 unit falls in the kana and CJK punctuation block (U+3000 to U+30FF),
// the main ideograph block, or the full-width and half-width forms from U+FF00 up. The 言 of "言語"
// is U+8A00 and counts; the ellipsis in "Open Figure…" is U+2026 and does not. An empty text gives
// false.
bool has_japanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff) || u >= 0xff00)
            return true;
    }
    return false;
}

/// Where the style puts the text of `control`, in the control's coordinates.
QRect room_for_text(const QWidget& control)
{
    // A check box loses part of its width to the indicator, so contentsRect() would promise more
    // room than the text gets. The style is asked with the real text and state of the box.
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    // The style keeps a push button's frame and margins for itself; what is left for the label is
    // narrower than the widget.
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    // Labels and other plain widgets draw their text inside contentsRect(), which already leaves
    // out frame and margins.
    return control.contentsRect();
}

// Returns an empty string for widgets that are neither button nor label, such as a line edit.
// check_window() then skips the text checks for them but still checks their position.
QString text_of(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    return {};
}

/// Checks every control of `window` as it stands; `state` names the moment in messages.
void check_window(QWidget& window, const QString& state)
{
    QList<QWidget*> controls;
    // Only direct children are taken, because their geometry() is in the window's own coordinates.
    // A deeper child's geometry is relative to its parent and could not be compared with
    // window.rect() or with the other controls.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden() is true for a control that was hidden itself, whether or not its window is on
        // screen, so controls a mode has put away take no part. The canvas view is left out of
        // both passes.
        if (child->isHidden() || qobject_cast<CanvasView*>(child))
            continue;
        // Collected before the text is looked at, so a control without text still takes part in
        // the overlap pass.
        controls << child;
        const QString where = state + QStringLiteral(", ") + child->objectName();
        QVERIFY2(window.rect().contains(child->geometry()),
                 qPrintable(where + " leaves the window"));
        const QString text = text_of(*child);
        if (text.isEmpty())
            continue;
        QVERIFY2(!has_japanese(text), qPrintable(where + " reads " + text));
        const QFontMetrics metrics(child->font());
        const QRect room = room_for_text(*child);
        const auto* label = qobject_cast<const QLabel*>(child);
        // A wrapped label is laid out inside its room, and the result may be larger than the room:
        // too high when there are too many lines, too wide when a single word is longer than a
        // line. In a room 32 px high, three lines of 16 px need 48 px and fail.
        if (label && label->wordWrap()) {
            const QRect used = metrics.boundingRect(room, Qt::TextWordWrap, text);
            QVERIFY2(used.height() <= room.height() && used.width() <= room.width(),
                     qPrintable(where + " wraps beyond its box: " + text));
        } else {
            // Text on one line only has to fit in width. The message gives both widths and the
            // font size, so a failing translation can be shortened without measuring again.
            QVERIFY2(metrics.horizontalAdvance(text) <= room.width(),
                     qPrintable(QStringLiteral("%1: \"%2\" is %3 px wide in %4 px at %5 pt")
                                    .arg(where, text)
                                    .arg(metrics.horizontalAdvance(text))
                                    .arg(room.width())
                                    .arg(child->font().pointSizeF())));
        }
    }
    // The design's own overlaps by a pixel, the same in Japanese: the angle box and its
    // buttons, the reflection screen's instruction and the button below it.
    const QList<QSet<QString>> designed = {{QStringLiteral("Text1"), QStringLiteral("Command2")},
                                           {QStringLiteral("Text1"), QStringLiteral("Command3")},
                                           {QStringLiteral("Command2"), QStringLiteral("Command3")},
                                           {QStringLiteral("Label2"), QStringLiteral("Command1")}};
    // j starts after i, so each pair is met once and no control is compared with itself.
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            // A set has no order, so the pair matches an entry of `designed` whichever of the two
            // controls was found first.
            const QSet<QString> pair{controls[i]->objectName(), controls[j]->objectName()};
            const QRect overlap = controls[i]->geometry().intersected(controls[j]->geometry());
            // The smaller side of the overlap measures how deep it goes: a strip 1 px wide and 20
            // px high gives 1 and is allowed, one of 2 by 20 gives 2 and goes on to fail below.
            // The allowance holds for the listed pairs only.
            if (designed.contains(pair) && qMin(overlap.width(), overlap.height()) <= 1)
                continue;
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(state + ": " + controls[i]->objectName() + " runs into " +
                                controls[j]->objectName()));
        }
    }
}

// Asks for the text through the accessibility interface, as a screen reader would, and not through
// the widget's own properties. The object must have such an interface, since the result is used
// without a null check; Qt keeps the interface, so nothing is deleted here.
QString spoken(QObject* object, QAccessible::Text what = QAccessible::Name)
{
    return QAccessible::queryAccessibleInterface(object)->text(what);
}

} // namespace

// English is installed once in initTestCase() and stays on for the whole suite, so the windows are
// built inside the tests, after it. The tests with a _data partner run once for each row. A test
// that changes the text setting has to put it back, because the later ones share it.
class TestEnglish : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void screens_data();
    void screens();
    void the_opening_screen_and_its_menu();
    void screen_readers_read_english();
    void windows_have_english_captions_data();
    void windows_have_english_captions();
    void titles_have_proportional_latin_letters_data();
    void titles_have_proportional_latin_letters();
    void japanese_titles_keep_the_designed_face();
};

void TestEnglish::initTestCase()
{
    // Must come before a window is built. The comparison after it stops the suite at once if
    // English did not take effect, since Qt Test runs no test function when initTestCase() fails.
    install_language(*qApp, {Language::English, true});
    QCOMPARE(current_language(), Language::English);
}

using Step = std::function<void(QWidget&)>;
// Lets QList<Step> travel through a QVariant, which is how Qt Test stores a data column. The macro
// specialises a Qt template and has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

void TestEnglish::screens_data()
{
    // Each row opens a screen and takes it through its modes, checking after every step.
    QTest::addColumn<int>("screen");
    QTest::addColumn<QList<Step>>("steps");
    // Builds a step that presses the button with this object name. The lambda keeps only the
    // pointer, which is enough for string literals because they live as long as the program. The
    // button must exist on the row's screen, as the result of findChild() is used directly.
    const auto click = [](const char* name) {
        return Step(
            [name](QWidget& w) { w.findChild<QPushButton*>(QLatin1String(name))->click(); });
    };
    // An empty step makes screens() check the window as it opened, before a button is pressed.
    const Step nothing = [](QWidget&) {};
    QList<Step> thirty_steps;
    for (int i = 0; i < 30; ++i)
        thirty_steps << click("Command2");
    QTest::newRow("translation: automatic, undo")
        << 2 << QList<Step>{nothing, click("Command1"), click("Command1")};
    // Gives 33 steps in all: the untouched window, one press of Command2, thirty more, and
    // Command1 at the end. A failure message names the step by its index, here 0 to 32.
    QTest::newRow("translation: step by step, undo")
        << 2
        << (QList<Step>{nothing, click("Command2")} + thirty_steps +
            QList<Step>{click("Command1")});
    QTest::newRow("rotation: automatic, undo")
        << 3 << QList<Step>{nothing, click("Command1"), click("Command1")};
    QTest::newRow("rotation: step by step")
        << 3 << QList<Step>{click("Command4"), click("Command4"), click("Command1")};
    QTest::newRow("reflection: automatic, undo")
        << 4 << QList<Step>{nothing, click("Command1"), click("Command1"), click("Command3")};
}

void TestEnglish::screens()
{
    QFETCH(int, screen);
    QFETCH(QList<Step>, steps);
    // Declared before the window, so it is destroyed after it: the form is constructed with a
    // reference to this clock.
    test::ScriptedClock clock;
    // The common base class lets one loop drive the three movement screens.
    std::unique_ptr<MovementScreen> window;
    if (screen == 2)
        window = std::make_unique<Form2>(clock);
    else if (screen == 3)
        window = std::make_unique<Form3>(clock);
    else
        window = std::make_unique<Form4>(clock);
    window->show();
    // Called directly by the test, as in screen_readers_read_english(), where the forms are not
    // even shown.
    window->activation_step();
    QVERIFY(!has_japanese(window->windowTitle()));
    for (int i = 0; i < steps.size(); ++i) {
        steps[i](*window);
        check_window(*window, QStringLiteral("step %1").arg(i));
        // A failure inside check_window() only returns from that helper. Without this test the
        // remaining steps would still be clicked through and add further messages to the first
        // one.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestEnglish::the_opening_screen_and_its_menu()
{
    Form1 form;
    form.show();
    check_window(form, QStringLiteral("opening"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Moving Shapes"));
    QStringList entries;
    QMenu* languages = nullptr;
    // Texts are gathered in menu order without the separators, so the comparison below also fixes
    // the order of the entries. The entry that carries a submenu is remembered for the second half
    // of the test.
    for (QAction* action : form.view().menu().actions()) {
        if (action->isSeparator())
            continue;
        entries << action->text();
        if (action->menu())
            languages = action->menu();
    }
    QCOMPARE(entries, (QStringList{QStringLiteral("Squared grid"), QStringLiteral("Full screen"),
                                   QStringLiteral("Zoom in"), QStringLiteral("Zoom out"),
                                   QStringLiteral("Actual size"), QStringLiteral("Open Figure…"),
                                   QStringLiteral("Language / 言語"), QStringLiteral("How to use"),
                                   QStringLiteral("About this program")}));
    // Stops here when no entry had a submenu; the loop below would otherwise follow a null
    // pointer.
    QVERIFY(languages);
    QStringList names;
    QString ticked;
    for (const QAction* action : languages->actions()) {
        names << action->text();
        if (action->isChecked())
            ticked = action->text();
    }
    // Each language is listed under its own name, so 日本語 stays in Japanese characters even in the
    // English menu.
    QCOMPARE(names, (QStringList{QStringLiteral("日本語"), QStringLiteral("English")}));
    QCOMPARE(ticked, QStringLiteral("English"));
}

void TestEnglish::screen_readers_read_english()
{
    test::ScriptedClock clock;
    Form1 form1;
    QCOMPARE(spoken(form1.ui().rotation_box), QStringLiteral("Rotation"));
    Form2 form2(clock);
    // The description read below already contains the figures' coordinates, so this step has to
    // come first.
    form2.activation_step();
    QCOMPARE(spoken(&form2.canvas_view()), QStringLiteral("Picture of the translation"));
    const QString description = spoken(&form2.canvas_view(), QAccessible::Description);
    // Only the start is compared: the points of the triangle and then the arrow, with their
    // coordinates. Whatever follows can change without touching this test.
    QVERIFY2(
        description.startsWith(QStringLiteral("Triangle ABC: A(-11, 2), B(-16, -8), C(-2, -8). "
                                              "Arrow PQ: P(-9, 5), Q(7, 8).")),
        qPrintable(description));
    Form3 form3(clock);
    form3.activation_step();
    QCOMPARE(spoken(form3.ui().up_button), QStringLiteral("Increase the angle by 5 degrees"));
    QCOMPARE(spoken(form3.ui().angle_box), QStringLiteral("Angle"));
    QVERIFY2(spoken(&form3.canvas_view(), QAccessible::Description)
                 .endsWith(QStringLiteral("Angle of rotation: 45 degrees.")),
             qPrintable(spoken(&form3.canvas_view(), QAccessible::Description)));
    Form4 form4(clock);
    form4.activation_step();
    // The reflected triangle is looked for in the description only after the automatic movement
    // has been started.
    form4.ui().automatic_button->click();
    const QString reflected = spoken(&form4.canvas_view(), QAccessible::Description);
    QVERIFY2(reflected.contains(QStringLiteral("Reflected triangle A'B'C': ")) &&
                 !has_japanese(reflected),
             qPrintable(reflected));
    QStringList commands;
    for (const QAction* action : form4.picture_commands().actions())
        commands << action->text();
    QCOMPARE(commands, (QStringList{QStringLiteral("Copy Picture"), QStringLiteral("Save Picture…"),
                                    QStringLiteral("Print…")}));
}

/// Each window of the program, made as the shell makes it, with its title.
using MadeWindow = std::function<std::unique_ptr<QWidget>(test::ScriptedClock&)>;
Q_DECLARE_METATYPE(MadeWindow)

namespace {

// Returns a factory and not a window, because the rows are built in the _data function while the
// clock belongs to the test that runs later. `if constexpr` compiles only the branch that applies,
// so Form1 is made without a clock and the others with one. The caller owns the result and deletes
// it through QWidget's virtual destructor.
template <typename Form> MadeWindow made()
{
    return [](test::ScriptedClock& clock) -> std::unique_ptr<QWidget> {
        if constexpr (std::is_same_v<Form, Form1>)
            return std::make_unique<Form1>();
        else
            return std::make_unique<Form>(clock);
    };
}

// Shared by two _data functions. Both get the two columns, though the title test fetches only
// "make".
void add_every_window()
{
    QTest::addColumn<MadeWindow>("make");
    QTest::addColumn<QString>("caption");
    QTest::newRow("opening") << made<Form1>() << QStringLiteral("Moving Shapes");
    QTest::newRow("translation") << made<Form2>() << QStringLiteral("Translation");
    QTest::newRow("rotation") << made<Form3>() << QStringLiteral("Rotation");
    QTest::newRow("reflection") << made<Form4>() << QStringLiteral("Reflection");
}

} // namespace

void TestEnglish::windows_have_english_captions_data()
{
    add_every_window();
}

// The Japanese captions carry a designer's mark ("ver.ra") that says nothing in English.
void TestEnglish::windows_have_english_captions()
{
    QFETCH(MadeWindow, make);
    QFETCH(QString, caption);
    test::ScriptedClock clock;
    const std::unique_ptr<QWidget> window = make(clock);
    QCOMPARE(window->windowTitle(), caption);
}

void TestEnglish::titles_have_proportional_latin_letters_data()
{
    add_every_window();
}

// The designed title face, IPAMincho, gives every Latin letter the same width, which makes an
// English title look typewritten: in English an i is narrower than an M.
void TestEnglish::titles_have_proportional_latin_letters()
{
    QFETCH(MadeWindow, make);
    test::ScriptedClock clock;
    const std::unique_ptr<QWidget> window = make(clock);
    const auto* title = window->findChild<QLabel*>(QStringLiteral("Label1"));
    // Label1 is found by object name, so a renamed title fails here and not through a null pointer
    // in the next line.
    QVERIFY(title);
    const QFontMetricsF metrics(title->font());
    const qreal i = metrics.horizontalAdvance(QLatin1Char('i'));
    const qreal m = metrics.horizontalAdvance(QLatin1Char('M'));
    // With an i of 4 px and an M of 12 px, 4 is below 7.2 and the test passes; in a fixed-width
    // face both are, say, 8 px, and 8 is not below 4.8. QFontInfo puts the face really used into
    // the message, which may differ from the one asked for.
    QVERIFY2(i < 0.6 * m, qPrintable(QStringLiteral("%1: i is %2 px wide, M %3 px")
                                         .arg(QFontInfo(title->font()).family())
                                         .arg(i)
                                         .arg(m)));
    // Still a Mincho, the same design as the Japanese titles'.
    QCOMPARE(title->font().families(), families_in_use(JapaneseFace::PMincho));
}

// The Japanese windows keep their designed face, fixed-width Latin letters and all.
void TestEnglish::japanese_titles_keep_the_designed_face()
{
    // The setting is switched off only while the form is built and restored before the first
    // comparison. A failing QCOMPARE leaves the function at once, and a later restore would then
    // be skipped and spoil the tests that follow. The font is read after the restore, so this also
    // relies on the form keeping the face it was built with.
    use_latin_texts(false);
    test::ScriptedClock clock;
    Form2 japanese(clock);
    use_latin_texts(true);
    const QFont font = japanese.ui().title->font();
    QCOMPARE(font.families(), families_in_use(JapaneseFace::Mincho));
    const QFontMetricsF metrics(font);
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')),
             metrics.horizontalAdvance(QLatin1Char('M')));
}

QTEST_MAIN(TestEnglish)
#include "tst_english.moc"
