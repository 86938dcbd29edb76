#include "tests/translation/form2_probe.h"

using namespace zukei;
using namespace zukei::test;

namespace {

/// What stays on the persistent layer besides the trails: triangle ABC and arrow PQ (its
/// head included, as the strokes around Q), and the trails of the other steps.
std::vector<Segment> around_trail(const Form2& form, int k)
{
    const WorldPoint d = form.scene().point_q() - form.scene().point_p();
    std::vector<Segment> others =
        triangle_sides(form.scene().point_a(), form.scene().point_b(), form.scene().point_c());
    others.push_back({form.scene().point_p(), form.scene().point_q()});
    others.push_back({form.scene().point_q(), form.scene().point_q()});
    for (int j = 5; j <= 30; j += 5) {
        if (j == k)
            continue;
        for (const Segment& side : triangle_sides(at_step(form.scene().point_a(), d, j),
                                                  at_step(form.scene().point_b(), d, j),
                                                  at_step(form.scene().point_c(), d, j)))
            others.push_back(side);
    }
    // The guide lines from A, B and C run through every step's corners.
    for (const WorldPoint& x :
         {form.scene().point_a(), form.scene().point_b(), form.scene().point_c()})
        others.push_back({x, x + d});
    return others;
}

std::vector<Segment> trail_sides(const Form2& form, int k)
{
    const WorldPoint d = form.scene().point_q() - form.scene().point_p();
    return triangle_sides(at_step(form.scene().point_a(), d, k),
                          at_step(form.scene().point_b(), d, k),
                          at_step(form.scene().point_c(), d, k));
}

/// The darkest green channel along the outline of trail k: 255 - 8.5 k in the outline's own
/// colour, a little paler by anti-aliasing.
int trail_green_at(const Form2& form, const QImage& image, int k)
{
    return darkest_trail_green(form.canvas(), image, trail_sides(form, k), around_trail(form, k));
}

/// Checks that the trails up to step `last` lie on `image` in their colours, and that none
/// of the later ones up to step `through` does.
void verify_trails(const Form2& form, const QImage& image, int last, int through = 30)
{
    const int expected[] = {212, 170, 128, 85, 42, 0};
    for (int k = 5; k <= through; k += 5) {
        const int green = trail_green_at(form, image, k);
        const QByteArray what =
            QByteArray("trail ") + QByteArray::number(k) + " green " + QByteArray::number(green);
        if (k > last) {
            QVERIFY2(green < 0, what.constData());
            continue;
        }
        const int g = expected[k / 5 - 1];
        // Somewhere along the outline a pixel is almost fully covered: anti-aliasing pales
        // the darkest one by a few per cent at most. The bands of the six colours are apart.
        QVERIFY2(green >= g - 8 && green <= g + (255 - g) / 10 + 3, what.constData());
    }
}

/// Whether the overlay shows the primed image of step k, with the guide lines to it.
bool overlay_shows_step(const Form2& form, int k)
{
    const WorldPoint d = form.scene().point_q() - form.scene().point_p();
    const WorldPoint a = at_step(form.scene().point_a(), d, k);
    const WorldPoint b = at_step(form.scene().point_b(), d, k);
    const WorldPoint c = at_step(form.scene().point_c(), d, k);
    const QImage& overlay = form.canvas().overlay_image();
    return red_sides_at(form.canvas(), overlay, a, b, c);
}

std::vector<Segment> guide_lines(const Form2& form)
{
    const WorldPoint d = form.scene().point_q() - form.scene().point_p();
    return {{form.scene().point_a(), form.scene().point_a() + d},
            {form.scene().point_b(), form.scene().point_b() + d},
            {form.scene().point_c(), form.scene().point_c() + d}};
}

/// Everything the finished translation leaves on the persistent layer except guide line i.
std::vector<Segment> around_guide_line(const Form2& form, int i)
{
    std::vector<Segment> others =
        triangle_sides(form.scene().point_a(), form.scene().point_b(), form.scene().point_c());
    for (int j = 5; j <= 30; j += 5) {
        for (const Segment& side : trail_sides(form, j))
            others.push_back(side);
    }
    others.push_back({form.scene().point_p(), form.scene().point_q()});
    const std::vector<Segment> guides = guide_lines(form);
    for (int j = 0; j < 3; ++j) {
        if (j != i)
            others.push_back(guides[j]);
    }
    return others;
}

void verify_guide_lines(const Form2& form, const QImage& image, QColor background)
{
    const std::vector<Segment> guides = guide_lines(form);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(
            dotted_blue(form.canvas(), image, guides[i], around_guide_line(form, i), background),
            qPrintable(QStringLiteral("guide line %1").arg(i)));
}

/// The green point: a disc 20 pixels across, green 8 pixels from its centre, not 12.
void verify_green_point(const Form2& form, WorldPoint at)
{
    const QImage& overlay = form.canvas().overlay_image();
    const QPoint c = device_point(form.canvas(), overlay, at).toPoint();
    QCOMPARE(overlay.pixelColor(c), QColor(Qt::green));
    for (const QPoint& offset : {QPoint(8, 0), QPoint(-8, 0), QPoint(0, 8), QPoint(0, -8)})
        QVERIFY(near(overlay.pixelColor(c + offset), Qt::green, 10));
    for (const QPoint& offset : {QPoint(12, 0), QPoint(-12, 0), QPoint(0, 12), QPoint(0, -12)})
        QVERIFY(!near(overlay.pixelColor(c + offset), Qt::green, 60));
}

/// The finished translation of the stored figure: image, arrow, guide lines, green point.
void verify_finished(const Form2& form)
{
    const Canvas& canvas = form.canvas();
    const WorldPoint d = form.scene().point_q() - form.scene().point_p();
    QVERIFY(red_sides_at(canvas, canvas.persistent_image(), form.scene().point_a() + d,
                         form.scene().point_b() + d, form.scene().point_c() + d));
    QVERIFY(red_sides_at(canvas, canvas.persistent_image(), form.scene().point_a(),
                         form.scene().point_b(), form.scene().point_c()));
    QVERIFY(blue_shaft(canvas, canvas.persistent_image(), form.scene().point_p(),
                       form.scene().point_q()));
    verify_guide_lines(form, canvas.persistent_image(), Qt::white);
    const WorldPoint middle{(form.scene().point_p().x + form.scene().point_q().x) / 2,
                            (form.scene().point_p().y + form.scene().point_q().y) / 2};
    QCOMPARE(form.scene().green_point(), middle);
    verify_green_point(form, middle);
    QCOMPARE(form.scene().step_count(), 0);
    QCOMPARE(form.scene().mode(), TranslationMode::Moved);
}

} // namespace

class TestForm2Translation : public QObject {
    Q_OBJECT

private slots:
    void automatic_translation_data();
    void automatic_translation();
    void each_frame_shows_its_step_with_guide_lines();
    void manual_translation_step_by_step();
    void manual_steps_redraw_the_figure_beneath();
    void hidden_manual_button_refuses_a_thirty_first_step();
    void manual_button_hidden_by_a_resize_refuses_a_step();
    void undo_data();
    void undo();
    void reshaped_figure_is_translated_data();
    void reshaped_figure_is_translated();
    void point_arrow_leaves_the_triangle_in_place();
};

void TestForm2Translation::automatic_translation_data()
{
    QTest::addColumn<int>("manual_steps");
    QTest::newRow("from the start figure") << 0;
    QTest::newRow("after four manual steps") << 4;
    QTest::newRow("after twelve manual steps") << 12;
    QTest::newRow("after twenty-nine manual steps") << 29;
}

void TestForm2Translation::automatic_translation()
{
    QFETCH(int, manual_steps);
    Screen s;
    click_manual(s, manual_steps);
    QImage at_last_frame;
    bool moved_meanwhile = true;
    const int frames = 30 - manual_steps;
    s.clock.at_pause(1, [&] {
        moved_meanwhile = s.form.scene().mode() == TranslationMode::Moved;
        QVERIFY(overlay_shows_step(s.form, manual_steps + 1));
    });
    s.clock.at_pause(frames, [&] { at_last_frame = s.persistent().copy(); });

    QTest::mouseClick(s.form.ui().automatic_button, Qt::LeftButton);

    QCOMPARE(s.clock.pauses(), frames);
    QCOMPARE(s.clock.total_ms(), 70 * frames);
    QVERIFY(moved_meanwhile);
    QCOMPARE(s.form.scene().point_a(), start_a);
    QCOMPARE(s.form.scene().point_q(), start_q);
    QCOMPARE(s.form.ui().automatic_button->text(), text::undo_after_animation);
    QCOMPARE(s.form.ui().hint->text(), text::check_after_animation);
    QVERIFY(!s.manual_shown());
    QCOMPARE(mode_disagreement(s.form), QString());
    // Trail 30 lies under the final image; the last frame's pause still shows it.
    verify_trails(s.form, at_last_frame, 30);
    verify_finished(s.form);
    // The image lands at A + (Q - P).
    QVERIFY(red_sides_at(s.form.canvas(), s.persistent(), {5, 5}, {0, -5}, {14, -5}));
    QVERIFY(overlay_shows_step(s.form, 30));
}

void TestForm2Translation::each_frame_shows_its_step_with_guide_lines()
{
    Screen s;
    const Form2& form = s.form;
    const QList<int> looked_at{1, 2, 9, 14, 30};
    for (int k : looked_at) {
        s.clock.at_pause(k, [&, k] {
            QVERIFY2(overlay_shows_step(form, k), qPrintable(QString::number(k)));
            // The previous frame is gone: its side AB lay 9 pixels from this one.
            if (k > 1) {
                const WorldPoint d = form.scene().point_q() - form.scene().point_p();
                const WorldPoint mid = 0.5 * (at_step(form.scene().point_a(), d, k - 1) +
                                              at_step(form.scene().point_b(), d, k - 1));
                QVERIFY(!has_color_near(form.canvas(), s.overlay(), mid, Qt::red, 1, 10));
            }
            // Guide lines on the overlay (transparent background) from A, B, C to step k.
            const WorldPoint d = form.scene().point_q() - form.scene().point_p();
            const WorldPoint images[] = {at_step(form.scene().point_a(), d, k),
                                         at_step(form.scene().point_b(), d, k),
                                         at_step(form.scene().point_c(), d, k)};
            const WorldPoint froms[] = {form.scene().point_a(), form.scene().point_b(),
                                        form.scene().point_c()};
            if (k >= 9) {
                for (int i = 0; i < 3; ++i) {
                    std::vector<Segment> others = triangle_sides(images[0], images[1], images[2]);
                    QVERIFY2(dotted_blue(form.canvas(), s.overlay(), {froms[i], images[i]}, others,
                                         QColor(0, 0, 0, 0)),
                             qPrintable(QStringLiteral("frame %1 guide %2").arg(k).arg(i)));
                }
            }
        });
    }
    s.form.ui().automatic_button->click();
    QCOMPARE(s.clock.pauses(), 30);
}

void TestForm2Translation::manual_translation_step_by_step()
{
    Screen s;
    for (int k = 1; k <= 30; ++k) {
        s.form.ui().manual_button->click();
        const QByteArray at = "after click " + QByteArray::number(k);
        QVERIFY2(overlay_shows_step(s.form, k), at.constData());
        if (k < 30) {
            QCOMPARE(s.form.scene().mode(), TranslationMode::Stepping);
            QCOMPARE(s.form.scene().step_count(), k);
            QCOMPARE(s.form.ui().hint->text(), QString());
            QCOMPARE(s.form.ui().automatic_button->text(), text::automatic);
            QVERIFY(s.manual_shown());
            if (k % 5 == 0 || k % 5 == 4)
                verify_trails(s.form, s.persistent(), k - k % 5);
        }
        QCOMPARE(mode_disagreement(s.form), QString());
        if (QTest::currentTestFailed())
            QFAIL(at.constData());
    }
    QCOMPARE(s.form.ui().automatic_button->text(), text::undo_after_steps);
    QCOMPARE(s.form.ui().hint->text(), text::check_after_steps);
    QVERIFY(!s.manual_shown());
    QCOMPARE(s.clock.pauses(), 0);
    verify_finished(s.form);
    // Trails 5 to 25 stay beneath the image (30 lies under its sides).
    for (int k = 5; k <= 25; k += 5) {
        const int g = trail_green_at(s.form, s.persistent(), k);
        QVERIFY2(g >= 0, qPrintable(QString::number(k)));
    }
}

void TestForm2Translation::manual_steps_redraw_the_figure_beneath()
{
    Screen s;
    s.form.ui().manual_button->click();
    QVERIFY(red_sides_at(s.form.canvas(), s.persistent(), start_a, start_b, start_c));
    QVERIFY(blue_shaft(s.form.canvas(), s.persistent(), start_p, start_q));
    // The figure itself is not on the overlay: step 1 lies 9 pixels off side AB.
    QVERIFY(transparent_at(s.form.canvas(), s.overlay(), 0.5 * (start_a + start_b)));

    // Later clicks and the automatic button taking over leave the figure beneath as it is:
    // its labels and edges do not darken click by click.
    click_manual(s, 1);
    const QImage after_two = s.persistent().copy();
    click_manual(s, 1);
    QCOMPARE(s.persistent(), after_two);
    QImage at_first_frame;
    s.clock.at_pause(1, [&] { at_first_frame = s.persistent().copy(); });
    s.form.ui().automatic_button->click();
    QCOMPARE(s.clock.pauses(), 27);
    QCOMPARE(at_first_frame, after_two);
}

void TestForm2Translation::hidden_manual_button_refuses_a_thirty_first_step()
{
    Screen s;
    click_manual(s, 30);
    const QImage overlay = s.overlay().copy();
    // A hidden button can still be clicked by the program: no thirty-first step follows.
    s.form.ui().manual_button->click();
    QCOMPARE(s.form.scene().mode(), TranslationMode::Moved);
    QCOMPARE(s.form.scene().step_count(), 0);
    QCOMPARE(s.overlay(), overlay);
    QCOMPARE(mode_disagreement(s.form), QString());
}

void TestForm2Translation::manual_button_hidden_by_a_resize_refuses_a_step()
{
    Screen s;
    click_manual(s, 30);
    // The resize puts the mode back to Editing and leaves the button hidden.
    s.form.resize(900, 600);
    QCoreApplication::processEvents();
    QCOMPARE(s.form.scene().mode(), TranslationMode::Editing);
    QVERIFY(!s.manual_shown());
    s.form.ui().manual_button->click();
    QCOMPARE(s.form.scene().mode(), TranslationMode::Editing);
    QCOMPARE(s.form.scene().step_count(), 0);
    QCOMPARE(s.form.ui().automatic_button->text(), text::automatic);
    QCOMPARE(s.form.ui().hint->text(), text::reshape);
}

void TestForm2Translation::undo_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("reshaped");
    QTest::newRow("after the animation") << false << false;
    QTest::newRow("after thirty manual steps") << true << false;
    QTest::newRow("after the animation of a reshaped figure") << false << true;
}

void TestForm2Translation::undo()
{
    QFETCH(bool, manual);
    QFETCH(bool, reshaped);
    Screen s;
    WorldPoint c = start_c;
    if (reshaped) {
        c = {-4, -3};
        drag(s.form, start_c, c);
    }
    if (manual)
        click_manual(s, 30);
    else
        s.form.ui().automatic_button->click();
    const WorldPoint green = s.form.scene().green_point();
    s.clock.reset();

    s.form.ui().automatic_button->click();

    QCOMPARE(s.clock.pauses(), 0);
    QCOMPARE(s.form.scene().mode(), TranslationMode::Editing);
    QCOMPARE(s.form.ui().automatic_button->text(), text::automatic_after_undo);
    QCOMPARE(s.form.ui().hint->text(), text::reshape_after_undo);
    QVERIFY(s.manual_shown());
    QCOMPARE(s.form.scene().step_count(), 0);
    QCOMPARE(s.form.scene().green_point(), green);
    QCOMPARE(mode_disagreement(s.form), QString());
    QCOMPARE(count_pixels_unlike(s.persistent(), Qt::white), 0);
    QVERIFY(red_sides_at(s.form.canvas(), s.overlay(), start_a, start_b, c));
    QVERIFY(blue_shaft(s.form.canvas(), s.overlay(), start_p, start_q));
    const WorldPoint d = start_q - start_p;
    QVERIFY(transparent_at(s.form.canvas(), s.overlay(), 0.5 * (start_a + start_b) + d));
    QVERIFY(transparent_at(s.form.canvas(), s.overlay(), green + WorldPoint{0, 0.4}));

    // The button keeps its full-width text through a manual translation, and animates again.
    s.form.ui().manual_button->click();
    QCOMPARE(s.form.ui().automatic_button->text(), text::automatic_after_undo);
    s.form.ui().automatic_button->click();
    QCOMPARE(s.clock.pauses(), 29);
    QCOMPARE(s.form.ui().automatic_button->text(), text::undo_after_animation);
}

void TestForm2Translation::reshaped_figure_is_translated_data()
{
    QTest::addColumn<bool>("manual");
    QTest::newRow("automatic") << false;
    QTest::newRow("manual") << true;
}

void TestForm2Translation::reshaped_figure_is_translated()
{
    QFETCH(bool, manual);
    Screen s;
    const WorldPoint c{-4, -3};
    const WorldPoint q{3, -1};
    drag(s.form, start_c, c);
    drag(s.form, start_q, q);
    QCOMPARE(s.form.scene().point_c(), c);
    QCOMPARE(s.form.scene().point_q(), q);
    if (manual) {
        s.form.ui().manual_button->click();
        QVERIFY(overlay_shows_step(s.form, 1));
        click_manual(s, 29);
    } else {
        s.form.ui().automatic_button->click();
    }
    const WorldPoint d = q - start_p;
    QVERIFY(red_sides_at(s.form.canvas(), s.persistent(), start_a + d, start_b + d, c + d));
    // Nothing where the start figure's image would be.
    const WorldPoint old = start_q - start_p;
    QVERIFY(!has_color_near(s.form.canvas(), s.persistent(), 0.5 * (start_b + start_c) + old,
                            Qt::red, 1, 60));
    verify_finished(s.form);
    // Trail 30 lies under the image's sides.
    verify_trails(s.form, s.persistent(), 25, 25);
}

void TestForm2Translation::point_arrow_leaves_the_triangle_in_place()
{
    Screen s;
    drag(s.form, start_q, start_p);
    QCOMPARE(s.form.scene().point_q(), start_p);
    QCOMPARE(s.form.scene().point_p(), start_p);
    s.clock.at_pause(15, [&] { QVERIFY(overlay_shows_step(s.form, 0)); });
    s.form.ui().automatic_button->click();
    QCOMPARE(s.clock.pauses(), 30);
    QVERIFY(red_sides_at(s.form.canvas(), s.persistent(), start_a, start_b, start_c));
    QCOMPARE(s.form.scene().green_point(), start_p);
    verify_green_point(s.form, start_p);
}

QTEST_MAIN(TestForm2Translation)
#include "tst_form2_translation.moc"
