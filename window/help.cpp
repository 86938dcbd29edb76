#include "window/help.h"

#include <QCoreApplication>
#include <QDialog>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#ifndef ZUKEI_VERSION
#define ZUKEI_VERSION "0"
#endif

namespace zukei {

namespace {

/// Sizes a text window to its text at the text's own wrapping width, and no taller than the
/// screen it is on leaves room for: a longer text scrolls.
void fit_text_window(QDialog* dialog, QLabel* label, QScrollArea* scroll)
{
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The title bar and the frame take some of the screen's height as well.
    const int frame = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 16;
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    QLayout* layout = dialog->layout();
    const QMargins margins = layout->contentsMargins();
    const int sides = margins.left() + margins.right();
    // The width the text wraps at, and never less than its longest line that cannot wrap.
    const int wraps_at = std::max(label->sizeHint().width(), label->minimumSizeHint().width());
    const int text_width = std::min(wraps_at, room.width() - sides - bar - 16);
    const int text_height = label->heightForWidth(text_width);
    const int spacing = layout->spacing() >= 0
                            ? layout->spacing()
                            : dialog->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
    const int chrome = margins.top() + margins.bottom() + spacing +
                       dialog->findChild<QDialogButtonBox*>()->sizeHint().height();
    const int height = std::min(text_height + chrome, room.height() - frame);
    // Room for the scroll bar whether it shows or not: a line more or less of the text's
    // height never pushes it under the bar.
    dialog->resize(text_width + sides + bar, height);
}

void show_text_window(QWidget* window, const QString& name, const QString& title,
                      const QString& text, double scale)
{
    auto* dialog = window->findChild<QDialog*>(name, Qt::FindDirectChildrenOnly);
    const bool made = !dialog;
    if (made) {
        dialog = new QDialog(window);
        dialog->setObjectName(name);
        dialog->setWindowTitle(title);
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setOpenExternalLinks(false);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        auto* scroll = new QScrollArea(dialog);
        scroll->setObjectName(QStringLiteral("text_scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(label);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::hide);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(scroll);
        layout->addWidget(buttons);
    }
    // On a board in full screen or zoomed, as large as the window beside it.
    if (made || dialog->font() != scaled_desktop_font(scale)) {
        dialog->setFont(scaled_desktop_font(scale));
        auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("text_scroll"));
        fit_text_window(dialog, qobject_cast<QLabel*>(scroll->widget()), scroll);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

namespace {

/// The help with its two parts that differ on each platform as %1 (the zoom keys) and %2
/// (what the next start keeps).
QString help_page()
{
    // The key table keeps its two columns apart: the keys never wrap, and a gap of an em and
    // a half comes before each description. Its rows have no padding above and below, so that
    // the help scrolls little.
    return QCoreApplication::translate(
        "zukei::Help",
        "<style>td.key { padding-right: 1.5em; white-space: nowrap; } p { margin: 0.4em 0; "
        "}</style>"
        "<h3>図形の移動　操作のしかた</h3>"
        "<p><b>オープニング</b>：平行移動・回転移動・対称移動のどれかにチェックを入れ、"
        "「スタート」を押します。</p>"
        "<p><b>平行移動</b>：三角形ABCを矢印PQの向きと長さだけ動かします。"
        "「自動」でアニメーション、「手動」で30分の1ずつ進みます。"
        "移動したあとは緑の点をドラッグして矢印を動かし、確かめます。</p>"
        "<p><b>回転移動</b>：点Oを中心に、三角形ABCが入力した角度だけ反時計回りに回ります"
        "（「手動」では30分の1ずつ）。▲▼で角度を5度ずつ変えられます。チェックを入れた軌跡は"
        "塗りつぶされます。T で時計回り、D で回転の向きを表示。</p>"
        "<p><b>対称移動</b>：三角形ABCを軸で折り返します。折り返したあとは、図の上でドラッグ"
        "すると図形が裏返ります。図の中心から見てマウスが真右なら折り返した位置、真左なら元の"
        "位置、真上・真下なら軸の上です。</p>"
        "<p><b>元に戻す</b>：移動のあと、移動のボタンは「元に戻す」に変わり、押すと移動の前に"
        "戻ります。回転移動と対称移動では、元に戻すまで図形・点O・軸は動きません。</p>"
        "<p><b>マウス</b>：点（頂点、矢印の端、点O、軸の端）をドラッグすると形が変わります"
        "（指やペンでも）。点のないところで右クリックするとメニューが出ます。</p>"
        "<h4>キー</h4>"
        "<table cellspacing=\"0\" cellpadding=\"0\">"
        "<tr><td class=\"key\">Tab / Shift+Tab</td><td>ボタンやチェックを順に選ぶ</td></tr>"
        "<tr><td class=\"key\">Space</td>"
        "<td>選んでいるボタンを押す、チェックを切り替える</td></tr>"
        "<tr><td class=\"key\">Enter / Return</td><td>選んでいるボタンを押す</td></tr>"
        "<tr><td class=\"key\">数字</td><td>回転する角度を入力する</td></tr>"
        "<tr><td class=\"key\">Page Down / →</td>"
        "<td>「手動」を押す（対称移動では「対称移動（自動）」）</td></tr>"
        "<tr><td class=\"key\">Home</td><td>「初期画面」を押す</td></tr>"
        "<tr><td class=\"key\">Ctrl+Z / Ctrl+Y</td>"
        "<td>形を変える前に戻す・やり直す（Ctrl+Shift+Z でも）</td></tr>"
        "<tr><td class=\"key\">G</td>"
        "<td>方眼の表示・非表示（表示中は点が1目盛りずつ動く）</td></tr>"
        "<tr><td class=\"key\">M</td>"
        "<td>計測（長さ・角度・印）の表示・非表示</td></tr>"
        "<tr><td class=\"key\">F11</td><td>全画面表示、もう一度押すと元に戻る</td></tr>"
        "<tr><td class=\"key\">Esc</td><td>全画面表示を終える</td></tr>"
        "%1"
        "<tr><td class=\"key\">Y / N / H</td><td>動きの速さ：ゆっくり・ふつう・はやい</td></tr>"
        "<tr><td class=\"key\">K</td><td>手動の回数：30回→10回→5回</td></tr>"
        "<tr><td class=\"key\">メニューキー / Shift+F10</td><td>メニュー</td></tr>"
        "<tr><td class=\"key\">Ctrl+C</td>"
        "<td>図をコピー（ボタンや文字を除いた図だけ）</td></tr>"
        "<tr><td class=\"key\">Ctrl+S</td><td>図を保存（PNG・SVG・PDF）</td></tr>"
        "<tr><td class=\"key\">Ctrl+P</td><td>図を印刷</td></tr>"
        "<tr><td class=\"key\">Ctrl+Shift+S</td><td>図形を保存（.zukei ファイル）</td></tr>"
        "<tr><td class=\"key\">Ctrl+O</td><td>図形を開く（ファイルのドロップでも）</td></tr>"
        "<tr><td class=\"key\">F1</td><td>この説明</td></tr>"
        "</table>"
        "<p>Page Down・→・Home・Ctrl+Z・Ctrl+Y と図のコピー・保存・印刷、図形の保存は、"
        "移動の画面で使えます。回転する角度の欄では、→ と Home は文字の位置を動かします。</p>"
        "<p><b>言語と保存</b>：日本語と英語で表示します。起動するときに --lang ja|en を"
        "つけるとその回だけ、メニューの「言語 / Language」で選ぶと次の起動から、その言語に"
        "なります（ふだんはデスクトップの言語）。%2図は頼まれたときだけ書き出し、"
        "ネットワークは使いません。</p>");
}

} // namespace

QString help_text(HelpPlatform platform)
{
    // The browser leaves Ctrl with plus, minus and 0 to its own zoom (the window always fills
    // the page), and it cannot come back in full screen without a key or a click.
    const bool browser = platform == HelpPlatform::Browser;
    const QString zoom_keys =
        browser ? QString()
                : QCoreApplication::translate(
                      "zukei::Help", "<tr><td class=\"key\">Ctrl+プラス</td>"
                                     "<td>拡大（Ctrl+; や Ctrl+= でも）</td></tr>"
                                     "<tr><td class=\"key\">Ctrl+マイナス</td><td>縮小</td></tr>"
                                     "<tr><td class=\"key\">Ctrl+0</td><td>元の大きさ</td></tr>");
    const QString kept =
        browser
            ? QCoreApplication::translate("zukei::Help",
                                          "方眼とメニューでの選択は、次に開いたときもそのままです"
                                          "（G で方眼を消せます）。")
            : QCoreApplication::translate(
                  "zukei::Help", "方眼・拡大・全画面表示は、次に起動したときもそのままです"
                                 "（G・Ctrl+0・F11 で戻せます）。ほかに保存するのはメニューでの"
                                 "選択（言語、動きの速さなど）と、最後に図を保存した"
                                 "フォルダーだけです。");
    return help_page().arg(zoom_keys, kept);
}

QString about_text()
{
    return QCoreApplication::translate(
               "zukei::Help",
               "<h3>図形の移動 (zukei)</h3>"
               "<p>バージョン %1</p>"
               "<p>中学1年の数学「図形の移動」を学ぶための教材です。三角形の平行移動・"
               "回転移動・対称移動を、アニメーションと手の操作で確かめます。</p>"
               "<p>日本語と英語で表示します（デスクトップの言語、--lang、メニューの"
               "「言語 / Language」）。保存するのは方眼・拡大・全画面表示・言語などの選択と、"
               "最後に図を保存したフォルダーだけで、図はコピー・保存・印刷をしたときだけ"
               "書き出します。ネットワークは使いません。"
               "キーの一覧は、F1 の「操作のしかた」にあります。</p>"
               "<p>ライセンス：MIT License<br>Copyright (c) 2026 The zukei developers</p>"
               "<p>フォント：IPA明朝・IPAゴシック（IPAフォントライセンスv1.0）</p>")
        .arg(QStringLiteral(ZUKEI_VERSION));
}

QFont scaled_desktop_font(double scale)
{
    QFont font = QApplication::font();
    // Never smaller than the desktop's: a window shrunk to a strip keeps a menu one can read.
    if (!(scale > 1.0))
        return font;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(int(std::lround(font.pixelSize() * scale)));
    return font;
}

void show_help(QWidget* window, double scale)
{
    show_text_window(window, QStringLiteral("help_window"),
                     QCoreApplication::translate("zukei::Help", "操作のしかた"), help_text(),
                     scale);
}

void show_about(QWidget* window, double scale)
{
    show_text_window(window, QStringLiteral("about_window"),
                     QCoreApplication::translate("zukei::Help", "このソフトについて"), about_text(),
                     scale);
}

} // namespace zukei
