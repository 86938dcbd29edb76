// The translation's measurements (計測) without a window: the texts the canvas draws for the
// start figure, A(-11, 2), B(-16, -8), C(-2, -8) and the arrow from P(-9, 5) to Q(7, 8), whose
// values are worked out by hand: AB = sqrt 125 = 11.2, BC = 14.0, CA = sqrt 181 = 13.5,
// PQ = sqrt 265 = 16.3, 16 right and 3 up.
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"
#include "translation/translation_scene.h"

#include <QtTest>

#include <algorithm>

using namespace zukei;
using namespace zukei::test;

namespace {

struct Fixture {
    InstantClock clock;
    Animator animator{clock};
    Canvas canvas{nullptr, QSize(861, 560)};
    TranslationScene scene{canvas, animator};

    Fixture()
    {
        scene.load_step();
        scene.start_figure();
    }

    QStringList overlay_texts() const
    {
        QStringList out;
        for (const DrawnText& t : texts_on(canvas, Layer::overlay))
            out << t.text;
        return out;
    }
};

const QStringList labels{"A ", "B ", "C ", "P", "Q"};
const QStringList image_labels{"A'", "B'", "C'"};
const QStringList sides{"11.2", "14.0", "13.5"};

} // namespace

class TestTranslationMarks : public QObject {
    Q_OBJECT

private slots:
    void the_texts_follow_the_steps_data();
    void the_texts_follow_the_steps();
    void the_components_sit_beside_the_arrow_away_from_the_triangle();
    void a_drag_measures_the_new_figure();
    void switched_on_and_off_after_the_translation();
};

void TestTranslationMarks::the_texts_follow_the_steps_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("before the translation")
        << 0 << (sides + QStringList{"右へ16、上へ3", "PQ＝16.3"});
    // Half way each vertex has gone half of 16.28.
    QTest::newRow("step 15") << 15
                             << (sides + sides +
                                 QStringList{"右へ16、上へ3", "AA'＝BB'＝CC'＝8.1"});
    QTest::newRow("step 30") << 30
                             << (sides + sides +
                                 QStringList{"右へ16、上へ3", "AA'＝BB'＝CC'＝PQ＝16.3"});
}

void TestTranslationMarks::the_texts_follow_the_steps()
{
    QFETCH(int, steps);
    QFETCH(QStringList, marks);
    Fixture f;
    f.scene.set_measuring(true);
    for (int i = 0; i < steps; ++i)
        f.scene.manual_step();
    QStringList texts = f.overlay_texts();
    // The labels are the figure's own; what else the overlay says is the measurements.
    const QStringList own = steps == 0 ? labels : image_labels;
    for (const QString& label : own)
        QVERIFY(texts.removeOne(label));
    QCOMPARE(texts, marks);
    // The measurements are on the overlay only: the layer beneath keeps the figure as it was.
    for (const DrawnText& t : texts_on(f.canvas, Layer::persistent))
        QVERIFY2(labels.contains(t.text) || image_labels.contains(t.text), qPrintable(t.text));
}

void TestTranslationMarks::the_components_sit_beside_the_arrow_away_from_the_triangle()
{
    Fixture f;
    f.scene.set_measuring(true);
    const std::vector<DrawnText> texts = texts_on(f.canvas, Layer::overlay);
    const auto components = std::find_if(texts.begin(), texts.end(), [](const DrawnText& t) {
        return t.text == QStringLiteral("右へ16、上へ3");
    });
    QVERIFY(components != texts.end());
    // Above the line y = 5 + 3 (x + 9) / 16 through P and Q, on the side away from ABC, and
    // over the middle of the arrow, (-1, 6.5).
    const WorldBox& box = components->box;
    for (double x : {box.left, box.right})
        QVERIFY(box.bottom > 5 + 3 * (x + 9) / 16);
    QVERIFY(box.left < -1 && box.right > -1);
    QVERIFY(box.bottom < 6.5 + 2);
}

void TestTranslationMarks::a_drag_measures_the_new_figure()
{
    Fixture f;
    f.scene.set_measuring(true);
    // Q to (7, 5): the arrow runs 16 right and nothing up or down, which is left out.
    f.scene.mouse_down({7, 8});
    for (double y = 7.5; y >= 5; y -= 0.5)
        f.scene.mouse_move({7, y});
    f.scene.mouse_up({7, 5});
    const QStringList texts = f.overlay_texts();
    QVERIFY(texts.contains(QStringLiteral("右へ16")));
    QVERIFY(texts.contains(QStringLiteral("PQ＝16.0")));
}

void TestTranslationMarks::switched_on_and_off_after_the_translation()
{
    Fixture f;
    f.scene.automatic();
    QCOMPARE(f.scene.mode(), TranslationMode::Moved);
    QVERIFY(!f.overlay_texts().contains(QStringLiteral("AA'＝BB'＝CC'＝PQ＝16.3")));
    f.scene.set_measuring(true);
    QVERIFY(f.overlay_texts().contains(QStringLiteral("AA'＝BB'＝CC'＝PQ＝16.3")));
    // The green point drags the copy; the measurements stay.
    const WorldPoint green = f.scene.green_point();
    f.scene.mouse_down(green);
    f.scene.mouse_move(green + WorldPoint{2, -3});
    f.scene.mouse_up(green + WorldPoint{2, -3});
    QVERIFY(f.overlay_texts().contains(QStringLiteral("右へ16、上へ3")));
    QCOMPARE(f.overlay_texts().count(QStringLiteral("14.0")), 2);
    f.scene.set_measuring(false);
    QStringList left = f.overlay_texts();
    left.removeAll(QStringLiteral("P"));
    left.removeAll(QStringLiteral("Q"));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
}

QTEST_MAIN(TestTranslationMarks)
#include "tst_translation_marks.moc"
