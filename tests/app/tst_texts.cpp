// What the program says about itself, against what it does: the help's key table as a reader
// sees it, in Japanese and in English.

#include "app/form1.h"
#include "app/language.h"
#include "app/shell.h"
#include "tests/support/scripted_clock.h"

#include <QAbstractTextDocumentLayout>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace zukei;

Q_DECLARE_METATYPE(zukei::Language)

namespace {

/// The program's English texts while it lives, where `language` is English.
class Speaking {
public:
    explicit Speaking(Language language)
    {
        if (language == Language::English) {
            translator_ = std::make_unique<QTranslator>();
            QVERIFY(translator_->load(QStringLiteral(":/i18n/zukei_en.qm")));
            QCoreApplication::installTranslator(translator_.get());
        }
    }
    ~Speaking()
    {
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
    }

private:
    std::unique_ptr<QTranslator> translator_;
};

/// Where the text of one table cell lies in its document: its left and right edge, and the
/// number of lines it takes.
struct CellText {
    double left = 0;
    double right = 0;
    int lines = 0;
};

CellText cell_text(const QTextDocument& document, const QTextTableCell& cell)
{
    CellText text{1e9, -1e9, 0};
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid() || !block.layout())
            continue;
        const QRectF box = document.documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            if (line.naturalTextWidth() <= 0)
                continue;
            text.left = std::min(text.left, box.left() + line.x());
            text.right = std::max(text.right, box.left() + line.x() + line.naturalTextWidth());
            ++text.lines;
        }
    }
    return text;
}

} // namespace

class TestTexts : public QObject {
    Q_OBJECT

private slots:
    void the_help_keeps_keys_and_descriptions_apart_data();
    void the_help_keeps_keys_and_descriptions_apart();
};

void TestTexts::the_help_keeps_keys_and_descriptions_apart_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Japanese") << Language::Japanese;
    QTest::newRow("English") << Language::English;
}

// The key table as the help window lays it out: each key on one line, and a gap of at least an
// em between the widest key and the descriptions, so that no key runs into what it does.
void TestTexts::the_help_keeps_keys_and_descriptions_apart()
{
    QFETCH(Language, language);
    const Speaking speaking(language);
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    shell.form1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shell.form1()));
    QTest::keyClick(&shell.form1(), Qt::Key_F1);
    const auto* help = shell.form1().findChild<QDialog*>(QStringLiteral("help_window"));
    QVERIFY(help && help->isVisible());
    const auto* label = help->findChild<QLabel*>();
    QVERIFY(label);

    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(label->font());
    document.setHtml(label->text());
    document.setTextWidth(label->contentsRect().width());
    const QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    }
    QVERIFY2(table, "the help has no key table");
    QCOMPARE(table->columns(), 2);

    double widest_key = -1e9;
    double descriptions = 1e9;
    for (int row = 0; row < table->rows(); ++row) {
        const CellText key = cell_text(document, table->cellAt(row, 0));
        const CellText description = cell_text(document, table->cellAt(row, 1));
        const QString keys = table->cellAt(row, 0).firstCursorPosition().block().text();
        QVERIFY2(key.lines == 1,
                 qPrintable(keys + QStringLiteral(" takes %1 lines").arg(key.lines)));
        QVERIFY2(description.lines >= 1, qPrintable(keys + QStringLiteral(" has no description")));
        widest_key = std::max(widest_key, key.right);
        descriptions = std::min(descriptions, description.left);
    }
    const double em = QFontMetricsF(label->font()).horizontalAdvance(QLatin1Char('M'));
    QVERIFY2(descriptions - widest_key >= em,
             qPrintable(QStringLiteral("the descriptions begin %1 px after the widest key, less "
                                       "than an em (%2 px)")
                            .arg(descriptions - widest_key)
                            .arg(em)));
}

QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
