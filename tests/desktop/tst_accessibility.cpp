// What a screen reader finds through Qt's accessibility interface: every control by its exact
// text, the boxes' ticked state, the angle box's text, and each canvas with its name and a
// description of the figure it shows.

#include "tests/desktop/desktop_windows.h"

#include <QAccessible>
#include <QSignalSpy>

using namespace zukei;
using namespace zukei::test;

namespace {

/// Every accessible object below `root`, depth first.
QList<QAccessibleInterface*> descendants(QAccessibleInterface* root)
{
    // The root itself is not in the list. Each child comes directly before its own subtree, so a
    // match nearer the front is met first by callers that take the first hit.
    QList<QAccessibleInterface*> found;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        found << child << descendants(child);
    }
    return found;
}

QAccessibleInterface* window_interface(QWidget& window)
{
    // The interface stays in Qt's own cache; callers use it but must not delete it.
    return QAccessible::queryAccessibleInterface(&window);
}

/// The objects of `window` whose accessible name is exactly `name`.
QList<QAccessibleInterface*> named(QWidget& window, const QString& name)
{
    // Gives an empty list when nothing matches, so callers can write value(0) and test the result
    // for null.
    QList<QAccessibleInterface*> matches;
    for (QAccessibleInterface* iface : descendants(window_interface(window))) {
        // The whole name must be equal. A search for "平行移動" therefore passes over a longer name
        // such as "平行移動の図".
        if (iface->text(QAccessible::Name) == name)
            matches << iface;
    }
    return matches;
}

// Finds the canvas by the type of the object behind the interface, not by its role or name, so
// that a test can then check role and name independently. The answer is null when the window has
// no canvas, as a caller must check.
QAccessibleInterface* canvas_interface(QWidget& window)
{
    for (QAccessibleInterface* iface : descendants(window_interface(window))) {
        if (qobject_cast<CanvasView*>(iface->object()))
            return iface;
    }
    return nullptr;
}

/// What a screen reader reads for a control: its text, but where the text does not say what
/// the control does.
QString spoken_name(Window window, const Control& control)
{
    // The arrow buttons show nothing but a triangle, so their accessible name is a sentence saying
    // that the angle grows or shrinks by 5 degrees. shown_text still gives the bare triangle,
    // which is why the two are checked separately.
    if (control.text == QStringLiteral("▲"))
        return QStringLiteral("角度を5度増やす");
    if (control.text == QStringLiteral("▼"))
        return QStringLiteral("角度を5度減らす");
    // The opening screen's boxes space their words out for the eye only.
    if (window == Window::Opening && control.kind == Kind::CheckBox)
        return QString(control.text).remove(QChar(0x3000));
    return control.text;
}

// The role Qt is expected to report for each kind of control. The angle box is a line edit and so
// counts as editable text.
QAccessible::Role role_of(Kind kind)
{
    switch (kind) {
    case Kind::Label:
        return QAccessible::StaticText;
    case Kind::CheckBox:
        return QAccessible::CheckBox;
    case Kind::Button:
        return QAccessible::Button;
    case Kind::AngleBox:
        return QAccessible::EditableText;
    }
    return QAccessible::NoRole;
}

} // namespace

// A slot whose name ends in _data fills the rows for the slot of the same name without the ending;
// QTest runs that slot once for each row. Slots without such a partner loop over the windows
// themselves or open a single one.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void every_window_is_a_window_named_by_its_title();
    void every_control_is_found_by_its_text_data();
    void every_control_is_found_by_its_text();
    void buttons_and_boxes_work_through_their_actions_data();
    void buttons_and_boxes_work_through_their_actions();
    void boxes_expose_their_ticked_state();
    void the_angle_box_exposes_its_text();
    void names_follow_the_mode();
    void each_canvas_names_and_describes_its_figure_data();
    void each_canvas_names_and_describes_its_figure();
    void descriptions_follow_the_figure_data();
    void descriptions_follow_the_figure();
};

void TestAccessibility::every_window_is_a_window_named_by_its_title()
{
    // Each pass destroys its OpenWindow before the next is built, so just one window of the loop
    // is open at a time.
    for (Window w : all_windows()) {
        OpenWindow open(w);
        QAccessibleInterface* iface = window_interface(open.widget());
        QVERIFY(iface);
        // A window (a frame on the desktop's accessibility bus), not a filler.
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), open.widget().windowTitle());
        // The application object is the root of the accessible tree. The link is tested in both
        // directions: indexOfChild would give -1 if the program did not list the window, and the
        // window must name the program as its parent.
        QAccessibleInterface* program = QAccessible::queryAccessibleInterface(qApp);
        QVERIFY2(program->indexOfChild(iface) >= 0, window_name(w));
        QCOMPARE(iface->parent(), program);
    }
}

void TestAccessibility::every_control_is_found_by_its_text_data()
{
    // The column types and names must match the QFETCH lines of the test exactly, or the fetch
    // fails at run time.
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("name");
    for (Window w : all_windows()) {
        for (const Control& c : control_table(w))
            QTest::addRow("%s, %s", window_name(w), qPrintable(c.name)) << w << c.name;
    }
}

void TestAccessibility::every_control_is_found_by_its_text()
{
    QFETCH(Window, window);
    QFETCH(QString, name);
    OpenWindow open(window);
    Control control;
    // Names are unique within one window's table and the row was made from that table, so the loop
    // finds exactly one entry. The row carries the name alone, which keeps the metatype needs down
    // to Window and QString.
    for (const Control& c : control_table(window)) {
        if (c.name == name)
            control = c;
    }
    QWidget* widget = open.control(name);
    QVERIFY(widget);
    // Checks the visible text first, so a later mismatch of the accessible name can be told from a
    // wrong caption.
    QCOMPARE(shown_text(widget), control.text);

    QAccessibleInterface* iface = nullptr;
    if (control.kind == Kind::AngleBox) {
        // The box is named by the label in front of it and reads out the angle it holds.
        const QList<QAccessibleInterface*> found =
            named(open.widget(), QStringLiteral("回転する角度"));
        // Two objects answer to this name, the label Label3 and the box itself, so the match is
        // settled by comparing the object behind the interface with the widget.
        for (QAccessibleInterface* candidate : found) {
            if (candidate->object() == widget)
                iface = candidate;
        }
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Value), control.text);
    } else {
        // Walks through every object with the spoken name, so the loop both finds the control and
        // proves the name is not shared. For Label3 on the rotation screen it meets the label and
        // the angle box; the second passes through the exception below.
        for (QAccessibleInterface* candidate : named(open.widget(), spoken_name(window, control))) {
            if (candidate->object() == widget) {
                iface = candidate;
                continue;
            }
            // No other object answers to the same name, but for the angle box, which takes
            // its name from its label.
            QVERIFY2(open.rotation && candidate->object() == open.rotation->ui().angle_box,
                     qPrintable(candidate->text(QAccessible::Name)));
        }
        QVERIFY(iface);
    }
    QCOMPARE(iface->role(), role_of(control.kind));
    QVERIFY(!iface->state().invisible);
    // The state flags are one-bit fields of an integer type; the cast gives QCOMPARE two values of
    // the same type.
    QCOMPARE(bool(iface->state().focusable), control.takes_focus());
    // Controls hang directly under the window in the accessible tree, with no container in
    // between.
    QCOMPARE(iface->parent()->object(), &open.widget());
}

void TestAccessibility::buttons_and_boxes_work_through_their_actions_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("name");
    for (Window w : all_windows()) {
        for (const Control& c : control_table(w)) {
            // Labels and the angle box are left out, as the test casts the widget to a
            // QAbstractButton.
            if (c.kind == Kind::Button || c.kind == Kind::CheckBox)
                QTest::addRow("%s, %s", window_name(w), qPrintable(c.name)) << w << c.name;
        }
    }
}

void TestAccessibility::buttons_and_boxes_work_through_their_actions()
{
    QFETCH(Window, window);
    QFETCH(QString, name);
    OpenWindow open(window);
    auto* button = qobject_cast<QAbstractButton*>(open.control(name));
    QVERIFY(button);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    // Qt offers a checkable button the toggle action and an ordinary one the press action, so the
    // expected name follows from the button itself and not from the table.
    const QString action = button->isCheckable() ? QAccessibleActionInterface::toggleAction()
                                                 : QAccessibleActionInterface::pressAction();
    QVERIFY(actions->actionNames().contains(action));
    // Both spies must exist before the action is carried out, or the signal would go uncounted.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QSignalSpy toggled(button, &QAbstractButton::toggled);
    actions->doAction(action);
    // A box starts unticked, so after one toggle it has to be ticked, with a single toggled
    // signal.
    if (button->isCheckable()) {
        // The boxes react to every change of their state.
        QVERIFY(button->isChecked());
        QCOMPARE(toggled.count(), 1);
    } else {
        // The press shows on the button for a moment before it clicks, as a real press does.
        QTRY_COMPARE(clicked.count(), 1);
    }
}

void TestAccessibility::boxes_expose_their_ticked_state()
{
    // These are the two windows whose tables contain check boxes.
    for (Window w : {Window::Opening, Window::Rotation}) {
        OpenWindow open(w);
        for (const Control& c : control_table(w)) {
            if (c.kind != Kind::CheckBox)
                continue;
            auto* box = qobject_cast<QCheckBox*>(open.control(c.name));
            QAccessibleInterface* iface = named(open.widget(), spoken_name(w, c)).value(0);
            QVERIFY(iface);
            QVERIFY(iface->state().checkable);
            QVERIFY(!iface->state().checked);
            // The state is changed through the widget and read back through the interface obtained
            // before the change, which shows that the interface reports live state and not a copy.
            box->setChecked(true);
            QVERIFY2(iface->state().checked, qPrintable(c.text));
            // On the opening screen ticking another box unticks this one.
            if (w == Window::Opening) {
                // The boxes are ticked in table order. After Check1 the first box reads as ticked;
                // after Check2 and after Check3 it must read as unticked.
                QAccessibleInterface* first =
                    named(open.widget(), QStringLiteral("平行移動")).value(0);
                QCOMPARE(bool(first->state().checked), c.name == QStringLiteral("Check1"));
            }
        }
    }
}

void TestAccessibility::the_angle_box_exposes_its_text()
{
    OpenWindow open(Window::Rotation);
    Form3& f = *open.rotation;
    // Queried straight from the widget, because a search by name would find the label as well.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.ui().angle_box);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("回転する角度"));
    QVERIFY(iface->state().editable);
    f.ui().angle_box->setFocus(Qt::TabFocusReason);
    // With the old text selected, the typed digits replace it; otherwise "120" could be joined to
    // the "45" already there.
    f.ui().angle_box->selectAll();
    QTest::keyClicks(f.ui().angle_box, QStringLiteral("120"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("120"));
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    // The text interface is a second way to the same content, used for reading by character; it
    // must agree with the value.
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("120"));
    // "▲" keeps the angle at most 360; the box reads what it shows.
    for (int i = 0; i < 60; ++i)
        f.ui().up_button->click();
    // By the button's spoken name a click adds 5 degrees, so sixty clicks from 120 would come to
    // 420, well past 360. The comparison is with the box's own text, so it tests that the two
    // agree after the limit was met.
    QCOMPARE(iface->text(QAccessible::Value), f.ui().angle_box->text());
}

void TestAccessibility::names_follow_the_mode()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    // The scripted clock does not wait, so the whole animation runs inside click() and the mode
    // can be checked on the next line.
    f.ui().automatic_button->click();
    QCOMPARE(f.scene().mode(), TranslationMode::Moved);
    // The same button now carries another caption; the object check below proves it is the
    // automatic button and no new one.
    QAccessibleInterface* undo = named(f, QStringLiteral("移動前に戻す")).value(0);
    QVERIFY(undo);
    QCOMPARE(undo->object(), f.ui().automatic_button);
    // The old caption must be gone from the tree, or a screen reader would still offer it.
    QVERIFY(named(f, QStringLiteral("平行移動(自動)")).isEmpty());
    QVERIFY(!named(f, QStringLiteral("矢印を移動し、平行に移動したか確かめましょう。")).isEmpty());
    // The manual button is hidden in this mode, and says so.
    QAccessibleInterface* manual = QAccessible::queryAccessibleInterface(f.ui().manual_button);
    QVERIFY(manual->state().invisible);
}

void TestAccessibility::each_canvas_names_and_describes_its_figure_data()
{
    // The parts are fragments looked for one by one, so a row fixes which coordinates appear but
    // neither their order nor the words between them. Coordinates are expected with at most one
    // decimal, as in "O(-2, -5.9)", and whole numbers without any.
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("translation screen")
        << Window::Translation << QStringLiteral("平行移動の図")
        << QStringList{QStringLiteral("三角形ABC"),  QStringLiteral("A(-11, 2)"),
                       QStringLiteral("B(-16, -8)"), QStringLiteral("C(-2, -8)"),
                       QStringLiteral("矢印PQ"),     QStringLiteral("P(-9, 5)"),
                       QStringLiteral("Q(7, 8)")};
    QTest::newRow("rotation screen")
        << Window::Rotation << QStringLiteral("回転移動の図")
        << QStringList{QStringLiteral("三角形ABC"),   QStringLiteral("A(16, -1)"),
                       QStringLiteral("B(1, -9)"),    QStringLiteral("C(14, -9)"),
                       QStringLiteral("O(-2, -5.9)"), QStringLiteral("45度")};
    QTest::newRow("reflection screen")
        << Window::Reflection << QStringLiteral("対称移動の図")
        << QStringList{QStringLiteral("三角形ABC"),  QStringLiteral("A(-4, 7)"),
                       QStringLiteral("B(-14, -1)"), QStringLiteral("C(-8, -6)"),
                       QStringLiteral("軸"),         QStringLiteral("(0, 12.2)"),
                       QStringLiteral("(0, -12.2)")};
}

void TestAccessibility::each_canvas_names_and_describes_its_figure()
{
    QFETCH(Window, window);
    QFETCH(QString, name);
    QFETCH(QStringList, parts);
    OpenWindow open(window);
    // The canvas is found by type, so a wrong name or role shows up in the comparisons below and
    // not as a canvas that was not found.
    QAccessibleInterface* canvas = canvas_interface(open.widget());
    QVERIFY(canvas);
    QCOMPARE(canvas->parent()->object(), &open.widget());
    QCOMPARE(canvas->role(), QAccessible::Canvas);
    QCOMPARE(canvas->text(QAccessible::Name), name);
    const QString description = canvas->text(QAccessible::Description);
    for (const QString& part : parts)
        QVERIFY2(description.contains(part), qPrintable(description + " lacks " + part));
    // Nothing of an image yet.
    QVERIFY2(!description.contains(QStringLiteral("A'")), qPrintable(description));
}

void TestAccessibility::descriptions_follow_the_figure_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QStringList>("after_drag");
    // The second list follows from the dragged A. On the translation screen the arrow runs from
    // P(-9, 5) to Q(7, 8), a shift of (16, 3), so A(3, 4) goes to (19, 7), B(-16, -8) to (0, -5)
    // and C(-2, -8) to (14, -5).
    QTest::addColumn<QStringList>("after_movement");
    // A is dragged to (3, 4), then the automatic movement runs.
    QTest::newRow("translation screen")
        << Window::Translation
        << QStringList{QStringLiteral("A(3, 4)"), QStringLiteral("B(-16, -8)")}
        << QStringList{QStringLiteral("A'(19, 7)"), QStringLiteral("B'(0, -5)"),
                       QStringLiteral("C'(14, -5)"), QStringLiteral("A(3, 4)")};
    // A turn of 45 degrees about O(-2, -5.9): A lies (5, 9.9) from O, which turns into about
    // (-3.46, 10.54), so A' is (-5.5, 4.6) after rounding to one decimal.
    QTest::newRow("rotation screen")
        << Window::Rotation << QStringList{QStringLiteral("A(3, 4)"), QStringLiteral("B(1, -9)")}
        << QStringList{QStringLiteral("A'(-5.5, 4.6)"), QStringLiteral("B'(2.3, -6)"),
                       QStringLiteral("C'(11.5, 3.2)"), QStringLiteral("45度")};
    // The axis runs along x = 0, so the reflection changes the sign of x and keeps y: B(-14, -1)
    // becomes (14, -1).
    QTest::newRow("reflection screen")
        << Window::Reflection
        << QStringList{QStringLiteral("A(3, 4)"), QStringLiteral("B(-14, -1)")}
        << QStringList{QStringLiteral("A'(-3, 4)"), QStringLiteral("B'(14, -1)"),
                       QStringLiteral("C'(8, -6)")};
}

void TestAccessibility::descriptions_follow_the_figure()
{
    QFETCH(Window, window);
    QFETCH(QStringList, after_drag);
    QFETCH(QStringList, after_movement);
    OpenWindow open(window);
    // The rows name movement screens only, so screen() is not null here.
    MovementScreen& screen = *open.screen();
    QAccessibleInterface* canvas = canvas_interface(screen);
    QVERIFY(canvas);

    WorldPoint a;
    QPushButton* automatic = nullptr;
    // Reads A where the figure really has it, so the drag starts exactly on the point whatever the
    // starting figure is.
    if (open.translation) {
        a = open.translation->scene().point_a();
        automatic = open.translation->ui().automatic_button;
    } else if (open.rotation) {
        a = open.rotation->scene().point_a();
        automatic = open.rotation->ui().automatic_button;
    } else {
        a = open.reflection->scene().point_a();
        automatic = open.reflection->ui().automatic_button;
    }
    // The screen's own reactions, for exact world positions; a dragged point follows a
    // pointer that stays within its reach.
    const auto drag = [&](auto& form) {
        // The parameter is generic because the three forms are different types that share these
        // mouse calls.
        const WorldPoint to{3, 4};
        form.mouse_down(a);
        // A hundred short moves instead of one jump. From A(-11, 2) on the translation screen each
        // move is 0.14 units across and 0.02 up. Every position is computed from the start, so no
        // error builds up and the last one lands on the target.
        for (int i = 1; i <= 100; ++i)
            form.mouse_move(a + (i / 100.0) * (to - a));
        form.mouse_up(to);
    };
    if (open.translation)
        drag(*open.translation);
    else if (open.rotation)
        drag(*open.rotation);
    else
        drag(*open.reflection);
    // Read again after each change; the string is a copy and would not follow the figure.
    QString description = canvas->text(QAccessible::Description);
    for (const QString& part : after_drag)
        QVERIFY2(description.contains(part), qPrintable(description + " lacks " + part));

    // One click runs the whole movement on the scripted clock before it returns, so the image can
    // be described at once.
    automatic->click();
    description = canvas->text(QAccessible::Description);
    for (const QString& part : after_movement)
        QVERIFY2(description.contains(part), qPrintable(description + " lacks " + part));

    // The undo takes the image away again.
    automatic->click();
    // An image point is written with a prime, so the absence of "A'" stands for the absence of the
    // image.
    description = canvas->text(QAccessible::Description);
    QVERIFY2(!description.contains(QStringLiteral("A'")), qPrintable(description));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
