<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>zukei::CommandLine</name>
    <message>
        <source>zukei: %1
Try &apos;zukei --help&apos; for the options.
</source>
        <translation>zukei: %1
Try &apos;zukei --help&apos; for the options.
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown language &apos;%1&apos;; the program speaks ja (Japanese) and en (English)</source>
        <translation>unknown language &apos;%1&apos;; the program speaks ja (Japanese) and en (English)</translation>
    </message>
    <message>
        <source>zukei: ウィンドウを開くディスプレイがありません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。デスクトップのセッションから起動してください。
</source>
        <translation>zukei: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); run it from a desktop session.
</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;; the program opens one figure file</source>
        <translation>unexpected argument &apos;%1&apos;; the program opens one figure file</translation>
    </message>
    <message>
        <source>使い方: zukei [オプション] [図形ファイル.zukei]
図形の移動 (zukei): 中学1年の数学の教材です。三角形の平行移動・回転移動・
対称移動を、アニメーションと手の操作で確かめます。

オプション:
  -h, --help     この説明を表示して終わります。
  -v, --version  バージョンを表示して終わります。
  --lang ja|en   この回だけ、日本語 (ja) か英語 (en) で表示します。

図形ファイル (.zukei) を指定すると、その図形の画面を、図形を置いた
はじめの状態で開きます。

-platform や -style など、Qt のオプションも使えます。

--lang がなければ、メニューの「言語 / Language」で選んだ言語、それも
なければデスクトップの言語で表示します（英語が先なら英語、それ以外は日本語）。
保存するのは、方眼・拡大・全画面表示・言語などの選択と、最後に図を保存した
フォルダーだけです（~/.config/zukei/zukei.conf。全員の既定値は
/etc/xdg/zukei/zukei.conf）。
図と図形ファイルは、コピー・保存・印刷をしたときだけ書き出します。
ネットワークは使いません。
キーの一覧は、F1 の「操作のしかた」と man zukei にあります。
</source>
        <translation>Usage: zukei [options] [figure.zukei]
Moving Shapes (zukei): a program for the first year of secondary school maths
that shows a triangle translated, rotated and reflected, as an animation and
step by step.

Options:
  -h, --help     Show this help and exit.
  -v, --version  Show the version and exit.
  --lang ja|en   Speak Japanese (ja) or English (en) this time.

With a figure file (.zukei) the program opens the figure&apos;s screen with the
figure in its start state.

Qt&apos;s own options, such as -platform and -style, are also accepted.

Without --lang the program speaks the language chosen in its menu
(Language / 言語), or else the desktop&apos;s: English where English comes first,
Japanese otherwise. It keeps only the viewer&apos;s choices (grid, zoom, full
screen, language and the like) and the folder of the last picture saved, in
~/.config/zukei/zukei.conf, with defaults for every account in
/etc/xdg/zukei/zukei.conf. It writes only the pictures and figure files the
user asks for (copy, save, print) and uses no network.
F1 in the program (How to use) and man zukei list every key.
</translation>
    </message>
</context>
<context>
    <name>zukei::FigureCommands</name>
    <message>
        <source>点 %1 が画面から遠すぎるので、この図形は保存できません。点を画面の近くへ動かしてください。</source>
        <translation>Point %1 is too far outside the screen, so this figure cannot be saved. Move the point nearer to the screen.</translation>
    </message>
    <message>
        <source>図形ファイル (*.zukei)</source>
        <translation>Figure files (*.zukei)</translation>
    </message>
    <message>
        <source>図形を保存</source>
        <translation>Save Figure</translation>
    </message>
    <message>
        <source>図形を開く</source>
        <translation>Open Figure</translation>
    </message>
    <message>
        <source>図形を保存…</source>
        <translation>Save Figure…</translation>
    </message>
    <message>
        <source>図形を開く…</source>
        <translation>Open Figure…</translation>
    </message>
    <message>
        <source>図形のリンクをコピー</source>
        <translation>Copy Link to Figure</translation>
    </message>
</context>
<context>
    <name>zukei::Form1</name>
    <message>
        <source>図形の移動ver.mo</source>
        <translation>Moving Shapes</translation>
    </message>
    <message>
        <source>1年生数学&#x3000;図形の移動</source>
        <translation>Year 7 Maths: Moving Shapes</translation>
    </message>
    <message>
        <source>三角形をどのように移動するのか、選んでください。</source>
        <translation>Choose how you want to move the triangle.</translation>
    </message>
    <message>
        <source>&#x3000;平&#x3000;行&#x3000;移&#x3000;動</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>&#x3000;回&#x3000;転&#x3000;移&#x3000;動</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>&#x3000;対&#x3000;称&#x3000;移&#x3000;動</source>
        <translation>Reflection</translation>
    </message>
    <message>
        <source>スタート</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>zukei::Form2</name>
    <message>
        <source>平行移動(自動)</source>
        <translation>Translate (auto)</translation>
    </message>
    <message>
        <source>平行移動（自動）</source>
        <translation>Translate (auto)</translation>
    </message>
    <message>
        <source>移動前に戻す</source>
        <translation>Undo the move</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>△ABCの形を変えたり,矢印PQの向きを変えてみよう。</source>
        <translation>Try changing the shape of △ABC or the direction of arrow PQ.</translation>
    </message>
    <message>
        <source>△ABCの形や、矢印PQの向きを変えてみよう。</source>
        <translation>Try changing the shape of △ABC or the direction of arrow PQ.</translation>
    </message>
    <message>
        <source>矢印を移動し、平行に移動したか確かめましょう。</source>
        <translation>Move the arrow and check that the triangle was translated.</translation>
    </message>
    <message>
        <source>緑色の点をクリックし矢印を移動させ、平行移動か確かめましょう。</source>
        <translation>Drag the green dot to move the arrow and check that it is a translation.</translation>
    </message>
    <message>
        <source>平行移動ver.ra</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>平行移動</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>三角形の平行移動</source>
        <translation>Translating a triangle</translation>
    </message>
    <message>
        <source>説明読んでね。</source>
        <translation>Read the instructions.</translation>
    </message>
    <message>
        <source>平行移動（手動）</source>
        <translation>Translate step by step</translation>
    </message>
    <message>
        <source>初期画面</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>オープニングへ</source>
        <translation>Back to the menu</translation>
    </message>
    <message>
        <source>すべて閉じる</source>
        <translation>Close all</translation>
    </message>
    <message>
        <source>平行移動の図</source>
        <translation>Picture of the translation</translation>
    </message>
    <message>
        <source>三角形ABC：%1。矢印PQ：%2、%3。</source>
        <translation>Triangle ABC: %1. Arrow PQ: %2, %3.</translation>
    </message>
    <message>
        <source>三角形ABCが矢印PQの向きに平行移動しているところ。</source>
        <translation>Triangle ABC is being translated in the direction of arrow PQ.</translation>
    </message>
    <message>
        <source>平行移動の途中（%1/%2）の三角形A&apos;B&apos;C&apos;：%3。</source>
        <translation>Triangle A&apos;B&apos;C&apos; part of the way through the translation (%1/%2): %3.</translation>
    </message>
    <message>
        <source>平行移動した三角形A&apos;B&apos;C&apos;：%1。</source>
        <translation>Translated triangle A&apos;B&apos;C&apos;: %1.</translation>
    </message>
</context>
<context>
    <name>zukei::Form3</name>
    <message>
        <source>回転移動（自動）</source>
        <translation>Rotate (auto)</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>△ABCの形や点Oの位置を変えてみよう。</source>
        <translation>Try changing the shape of △ABC or moving point O.</translation>
    </message>
    <message>
        <source>途中から「自動」もできます。</source>
        <translation>You can switch to “auto” at any step.</translation>
    </message>
    <message>
        <source>回転移動ver.ta</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>回転移動</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>三角形の回転移動</source>
        <translation>Rotating a triangle</translation>
    </message>
    <message>
        <source>説明読んでね。</source>
        <translation>Read the instructions.</translation>
    </message>
    <message>
        <source>回転する角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>角度を5度増やす</source>
        <translation>Increase the angle by 5 degrees</translation>
    </message>
    <message>
        <source>角度を5度減らす</source>
        <translation>Decrease the angle by 5 degrees</translation>
    </message>
    <message>
        <source>回転移動（手動）</source>
        <translation>Rotate step by step</translation>
    </message>
    <message>
        <source>OAの軌跡</source>
        <translation>Path of OA</translation>
    </message>
    <message>
        <source>OBの軌跡</source>
        <translation>Path of OB</translation>
    </message>
    <message>
        <source>OCの軌跡</source>
        <translation>Path of OC</translation>
    </message>
    <message>
        <source>←塗りつぶしのon/off機能です。チェックを変えると次の操作から反映されます。</source>
        <translation>← Shading on or off. A change takes effect at the next step.</translation>
    </message>
    <message>
        <source>初期画面</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>オープニングへ</source>
        <translation>Back to the menu</translation>
    </message>
    <message>
        <source>すべて閉じる</source>
        <translation>Close all</translation>
    </message>
    <message>
        <source>回転移動の図</source>
        <translation>Picture of the rotation</translation>
    </message>
    <message>
        <source>三角形ABC：%1。回転の中心%2。</source>
        <translation>Triangle ABC: %1. Centre of rotation %2.</translation>
    </message>
    <message>
        <source>三角形ABCが点Oを中心に%1度回転しているところ。</source>
        <translation>Triangle ABC is being rotated %1 degrees about point O.</translation>
    </message>
    <message>
        <source>回転する角度：%1度。</source>
        <translation>Angle of rotation: %1 degrees.</translation>
    </message>
    <message>
        <source>%1度の回転の途中（%2/30）の三角形A&apos;B&apos;C&apos;：%3。</source>
        <translation>Triangle A&apos;B&apos;C&apos; part of the way through the rotation by %1 degrees (%2/30): %3.</translation>
    </message>
    <message>
        <source>%1度回転した三角形A&apos;B&apos;C&apos;：%2。</source>
        <translation>Triangle A&apos;B&apos;C&apos; rotated by %1 degrees: %2.</translation>
    </message>
    <message>
        <source>時計回りに</source>
        <translation>clockwise</translation>
    </message>
    <message>
        <source>反時計回りに</source>
        <translation>anticlockwise</translation>
    </message>
    <message>
        <source>三角形ABCが点Oを中心に%1%2度回転しているところ。</source>
        <translation>Triangle ABC is being rotated %2 degrees %1 about point O.</translation>
    </message>
    <message>
        <source>時計回りに回転します。</source>
        <translation>It turns clockwise.</translation>
    </message>
    <message>
        <source>反時計回りに回転します。</source>
        <translation>It turns anticlockwise.</translation>
    </message>
    <message>
        <source>%1%2度の回転の途中（%3/30）の三角形A&apos;B&apos;C&apos;：%4。</source>
        <translation>Triangle A&apos;B&apos;C&apos; part of the way through the rotation by %2 degrees %1 (%3/30): %4.</translation>
    </message>
    <message>
        <source>%1%2度回転した三角形A&apos;B&apos;C&apos;：%3。</source>
        <translation>Triangle A&apos;B&apos;C&apos; rotated by %2 degrees %1: %3.</translation>
    </message>
</context>
<context>
    <name>zukei::Form4</name>
    <message>
        <source>対称移動（自動）</source>
        <translation>Reflect (auto)</translation>
    </message>
    <message>
        <source>対称移動(自動)</source>
        <translation>Reflect (auto)</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>△ABCの形や軸の向きを変えてみましょう。</source>
        <translation>Try changing △ABC or turning the mirror line.</translation>
    </message>
    <message>
        <source>△ABCの形や軸を変えてみましょう。</source>
        <translation>Try changing △ABC or moving the mirror line.</translation>
    </message>
    <message>
        <source>△ABCを移動させてみましょう。</source>
        <translation>Now try moving △ABC.</translation>
    </message>
    <message>
        <source>対称移動ver.mo</source>
        <translation>Reflection</translation>
    </message>
    <message>
        <source>対称移動</source>
        <translation>Reflection</translation>
    </message>
    <message>
        <source>三角形の対称移動</source>
        <translation>Reflecting a triangle</translation>
    </message>
    <message>
        <source>初期画面</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>オープニングへ</source>
        <translation>Back to the menu</translation>
    </message>
    <message>
        <source>すべて閉じる</source>
        <translation>Close all</translation>
    </message>
    <message>
        <source>対称移動の図</source>
        <translation>Picture of the reflection</translation>
    </message>
    <message>
        <source>三角形ABC：%1。対称の軸：2点%2と%3を通る直線。</source>
        <translation>Triangle ABC: %1. Mirror line: the line through the points %2 and %3.</translation>
    </message>
    <message>
        <source>三角形ABCが軸で裏返されているところ。</source>
        <translation>Triangle ABC is being flipped over the mirror line.</translation>
    </message>
    <message>
        <source>対称移動した三角形A&apos;B&apos;C&apos;：%1。</source>
        <translation>Reflected triangle A&apos;B&apos;C&apos;: %1.</translation>
    </message>
</context>
<context>
    <name>zukei::Help</name>
    <message>
        <source>操作のしかた</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>このソフトについて</source>
        <translation>About this program</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+プラス&lt;/td&gt;&lt;td&gt;拡大（Ctrl+; や Ctrl+= でも）&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+マイナス&lt;/td&gt;&lt;td&gt;縮小&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+0&lt;/td&gt;&lt;td&gt;元の大きさ&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+plus&lt;/td&gt;&lt;td&gt;zoom in (Ctrl+; or Ctrl+= too)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+minus&lt;/td&gt;&lt;td&gt;zoom out&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+0&lt;/td&gt;&lt;td&gt;actual size&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>方眼とメニューでの選択は、次に開いたときもそのままです（G で方眼を消せます）。</source>
        <translation>The squared grid and the menu&apos;s choices stay the next time the page is opened (G turns the grid off).</translation>
    </message>
    <message>
        <source>方眼・拡大・全画面表示は、次に起動したときもそのままです（G・Ctrl+0・F11 で戻せます）。ほかに保存するのはメニューでの選択（言語、動きの速さなど）と、最後に図を保存したフォルダーだけです。</source>
        <translation>The grid, the zoom and full screen stay at the next start (G, Ctrl+0 and F11 change them back); besides, only the menu&apos;s other choices (the language, the pace and so on) and the last picture&apos;s folder are kept.</translation>
    </message>
    <message>
        <source>&lt;h3&gt;図形の移動 (zukei)&lt;/h3&gt;&lt;p&gt;バージョン %1&lt;/p&gt;&lt;p&gt;中学1年の数学「図形の移動」を学ぶための教材です。三角形の平行移動・回転移動・対称移動を、アニメーションと手の操作で確かめます。&lt;/p&gt;&lt;p&gt;日本語と英語で表示します（デスクトップの言語、--lang、メニューの「言語 / Language」）。保存するのは方眼・拡大・全画面表示・言語などの選択と、最後に図を保存したフォルダーだけで、図はコピー・保存・印刷をしたときだけ書き出します。ネットワークは使いません。キーの一覧は、F1 の「操作のしかた」にあります。&lt;/p&gt;&lt;p&gt;ライセンス：MIT License&lt;br&gt;Copyright (c) 2026 The zukei developers&lt;/p&gt;&lt;p&gt;フォント：IPA明朝・IPAゴシック（IPAフォントライセンスv1.0）&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Moving Shapes (zukei)&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;A program for learning how plane figures move, for the first year of secondary school maths: a triangle translated, rotated and reflected, as an animation and by hand.&lt;/p&gt;&lt;p&gt;It speaks Japanese and English (the desktop&apos;s language, --lang, or Language / 言語 in the menu). It keeps only the grid, the zoom, full screen, the language and the like chosen, and the folder of the last picture saved, writes pictures only when you copy, save or print them, and uses no network. F1 (How to use) lists every key.&lt;/p&gt;&lt;p&gt;Licence: MIT License&lt;br&gt;Copyright (c) 2026 The zukei developers&lt;/p&gt;&lt;p&gt;Fonts: IPA Mincho and IPA Gothic (IPA Font License v1.0)&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;style&gt;td.key { padding-right: 1.5em; white-space: nowrap; } p { margin: 0.4em 0; }&lt;/style&gt;&lt;h3&gt;図形の移動&#x3000;操作のしかた&lt;/h3&gt;&lt;p&gt;&lt;b&gt;オープニング&lt;/b&gt;：平行移動・回転移動・対称移動のどれかにチェックを入れ、「スタート」を押します。&lt;/p&gt;&lt;p&gt;&lt;b&gt;平行移動&lt;/b&gt;：三角形ABCを矢印PQの向きと長さだけ動かします。「自動」でアニメーション、「手動」で30分の1ずつ進みます。移動したあとは緑の点をドラッグして矢印を動かし、確かめます。&lt;/p&gt;&lt;p&gt;&lt;b&gt;回転移動&lt;/b&gt;：点Oを中心に、三角形ABCが入力した角度だけ反時計回りに回ります（「手動」では30分の1ずつ）。▲▼で角度を5度ずつ変えられます。チェックを入れた軌跡は塗りつぶされます。T で時計回り、D で回転の向きを表示。&lt;/p&gt;&lt;p&gt;&lt;b&gt;対称移動&lt;/b&gt;：三角形ABCを軸で折り返します。折り返したあとは、図の上でドラッグすると図形が裏返ります。図の中心から見てマウスが真右なら折り返した位置、真左なら元の位置、真上・真下なら軸の上です。&lt;/p&gt;&lt;p&gt;&lt;b&gt;元に戻す&lt;/b&gt;：移動のあと、移動のボタンは「元に戻す」に変わり、押すと移動の前に戻ります。回転移動と対称移動では、元に戻すまで図形・点O・軸は動きません。&lt;/p&gt;&lt;p&gt;&lt;b&gt;マウス&lt;/b&gt;：点（頂点、矢印の端、点O、軸の端）をドラッグすると形が変わります（指やペンでも）。点のないところで右クリックするとメニューが出ます。&lt;/p&gt;&lt;h4&gt;キー&lt;/h4&gt;&lt;table cellspacing=&quot;0&quot; cellpadding=&quot;0&quot;&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Tab / Shift+Tab&lt;/td&gt;&lt;td&gt;ボタンやチェックを順に選ぶ&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Space&lt;/td&gt;&lt;td&gt;選んでいるボタンを押す、チェックを切り替える&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Enter / Return&lt;/td&gt;&lt;td&gt;選んでいるボタンを押す&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;数字&lt;/td&gt;&lt;td&gt;回転する角度を入力する&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Page Down / →&lt;/td&gt;&lt;td&gt;「手動」を押す（対称移動では「対称移動（自動）」）&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Home&lt;/td&gt;&lt;td&gt;「初期画面」を押す&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+Z / Ctrl+Y&lt;/td&gt;&lt;td&gt;形を変える前に戻す・やり直す（Ctrl+Shift+Z でも）&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;G&lt;/td&gt;&lt;td&gt;方眼の表示・非表示（表示中は点が1目盛りずつ動く）&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;M&lt;/td&gt;&lt;td&gt;計測（長さ・角度・印）の表示・非表示&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;P / R / F&lt;/td&gt;&lt;td&gt;予想してから確かめる、確かめる、図全体を表示&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;F11&lt;/td&gt;&lt;td&gt;全画面表示、もう一度押すと元に戻る&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Esc&lt;/td&gt;&lt;td&gt;全画面表示を終える&lt;/td&gt;&lt;/tr&gt;%1&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Y / N / H&lt;/td&gt;&lt;td&gt;動きの速さ：ゆっくり・ふつう・はやい&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;K&lt;/td&gt;&lt;td&gt;手動の回数：30回→10回→5回&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;メニューキー / Shift+F10&lt;/td&gt;&lt;td&gt;メニュー&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+C&lt;/td&gt;&lt;td&gt;図をコピー（ボタンや文字を除いた図だけ）&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+S&lt;/td&gt;&lt;td&gt;図を保存（PNG・SVG・PDF）&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+P&lt;/td&gt;&lt;td&gt;図を印刷&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+Shift+S&lt;/td&gt;&lt;td&gt;図形を保存（.zukei ファイル）&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+O&lt;/td&gt;&lt;td&gt;図形を開く（ファイルのドロップでも）&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;F1&lt;/td&gt;&lt;td&gt;この説明&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;Page Down・→・Home・Ctrl+Z・Ctrl+Y と図のコピー・保存・印刷、図形の保存は、移動の画面で使えます。回転する角度の欄では、→ と Home は文字の位置を動かします。&lt;/p&gt;&lt;p&gt;&lt;b&gt;言語と保存&lt;/b&gt;：日本語と英語で表示します。起動するときに --lang ja|en をつけるとその回だけ、メニューの「言語 / Language」で選ぶと次の起動から、その言語になります（ふだんはデスクトップの言語）。%2図は頼まれたときだけ書き出し、ネットワークは使いません。&lt;/p&gt;</source>
        <translation>&lt;style&gt;td.key { padding-right: 1.5em; white-space: nowrap; } p { margin: 0.4em 0; }&lt;/style&gt;&lt;h3&gt;Moving Shapes: how to use&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Menu&lt;/b&gt;: tick Translation, Rotation or Reflection and press Start.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Translation&lt;/b&gt;: triangle ABC slides along arrow PQ, by its direction and length. Automatic plays the movement; Step by step moves it one thirtieth at a time. Afterwards, drag the green point to move a copy of the arrow and check the result.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Rotation&lt;/b&gt;: triangle ABC turns anticlockwise about point O by the angle typed (step by step, a thirtieth at a time). ▲ and ▼ change it by 5 degrees; ticked paths are shaded. T: clockwise; D: show the direction.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Reflection&lt;/b&gt;: triangle ABC is reflected in the mirror line. Afterwards, drag on the picture to turn the shape over: with the pointer straight right of the picture&apos;s centre it lies on its reflection, straight left where it started, straight above or below on the mirror line.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Undo&lt;/b&gt;: after a movement its button becomes Undo, which puts the figure back. On Rotation and Reflection the triangle, point O and the mirror line stay fixed until then.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Mouse&lt;/b&gt;: drag a point (a vertex, an end of the arrow, point O, an end of the mirror line) to change the figure, also by finger or pen; right-click elsewhere for the menu.&lt;/p&gt;&lt;h4&gt;Keys&lt;/h4&gt;&lt;table cellspacing=&quot;0&quot; cellpadding=&quot;0&quot;&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Tab / Shift+Tab&lt;/td&gt;&lt;td&gt;move between buttons and boxes&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Space&lt;/td&gt;&lt;td&gt;press the chosen button, tick or untick a box&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Enter / Return&lt;/td&gt;&lt;td&gt;press the chosen button&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Digits&lt;/td&gt;&lt;td&gt;type the angle of rotation&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Page Down / Right&lt;/td&gt;&lt;td&gt;press Step by step (on Reflection: Reflect (auto))&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Home&lt;/td&gt;&lt;td&gt;press Start over&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+Z / Ctrl+Y&lt;/td&gt;&lt;td&gt;undo, redo (Ctrl+Shift+Z too)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;G&lt;/td&gt;&lt;td&gt;the squared grid, on or off (points snap to it)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;M&lt;/td&gt;&lt;td&gt;measurements and marks, on or off&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;P / R / F&lt;/td&gt;&lt;td&gt;predict; reveal; the whole figure&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;F11&lt;/td&gt;&lt;td&gt;full screen; press again to go back&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Esc&lt;/td&gt;&lt;td&gt;leave full screen&lt;/td&gt;&lt;/tr&gt;%1&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Y / N / H&lt;/td&gt;&lt;td&gt;pace: slow, normal, fast&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;K&lt;/td&gt;&lt;td&gt;steps by hand: 30 → 10 → 5&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Menu key / Shift+F10&lt;/td&gt;&lt;td&gt;the menu&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+C&lt;/td&gt;&lt;td&gt;copy the picture (the figure only, without buttons or texts)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+S&lt;/td&gt;&lt;td&gt;save the picture (PNG, SVG or PDF)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+P&lt;/td&gt;&lt;td&gt;print the picture&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+Shift+S&lt;/td&gt;&lt;td&gt;save the figure (a .zukei file)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;Ctrl+O&lt;/td&gt;&lt;td&gt;open a figure (or drop its file on a window)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td class=&quot;key&quot;&gt;F1&lt;/td&gt;&lt;td&gt;this help&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;Page Down, Right, Home, undo, redo, copying, saving and printing the picture and saving the figure work on the movement screens. In the angle box, Right and Home move the cursor.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Language and what is kept&lt;/b&gt;: --lang ja|en chooses the language for one run, Language / 言語 in the menu from the next start; otherwise the desktop&apos;s language decides. %2 Pictures are written only when you ask, and no network is used.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>zukei::Language</name>
    <message>
        <source>言語 / Language</source>
        <translation>Language / 言語</translation>
    </message>
    <message>
        <source>次にこのソフトを起動したときから、選んだ言語になります。</source>
        <translation>The program will use the chosen language the next time it starts.</translation>
    </message>
</context>
<context>
    <name>zukei::LessonChoices</name>
    <message>
        <source>ゆっくり</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>ふつう</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>はやい</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>動きの速さ</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>%1回</source>
        <translation>%1 presses</translation>
    </message>
    <message>
        <source>手動の回数</source>
        <translation>Step by step in</translation>
    </message>
    <message>
        <source>回転の向きを表示</source>
        <translation>Show the turning direction</translation>
    </message>
    <message>
        <source>時計回り</source>
        <translation>Clockwise</translation>
    </message>
</context>
<context>
    <name>zukei::Measures</name>
    <message>
        <source>右へ%1</source>
        <translation>%1 right</translation>
    </message>
    <message>
        <source>左へ%1</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>上へ%1</source>
        <translation>%1 up</translation>
    </message>
    <message>
        <source>下へ%1</source>
        <translation>%1 down</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>PQ＝%1</source>
        <translation>PQ = %1</translation>
    </message>
    <message>
        <source>AA&apos;＝BB&apos;＝CC&apos;＝PQ＝%1</source>
        <translation>AA&apos; = BB&apos; = CC&apos; = PQ = %1</translation>
    </message>
    <message>
        <source>AA&apos;＝BB&apos;＝CC&apos;＝%1</source>
        <translation>AA&apos; = BB&apos; = CC&apos; = %1</translation>
    </message>
    <message>
        <source>∠AOA&apos;＝%1°</source>
        <translation>∠AOA&apos; = %1°</translation>
    </message>
</context>
<context>
    <name>zukei::MovementScreen</name>
    <message>
        <source>方眼あり、1目盛りは1。</source>
        <translation>Squared grid shown, one square is one unit. </translation>
    </message>
    <message>
        <source>計測</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>予想してから確かめる</source>
        <translation>Predict, then reveal</translation>
    </message>
    <message>
        <source>確かめる</source>
        <translation>Reveal</translation>
    </message>
    <message>
        <source>図全体を表示</source>
        <translation>Show the whole figure</translation>
    </message>
</context>
<context>
    <name>zukei::OneDialog</name>
    <message>
        <source>「%1」はもうあります。置き換えますか？</source>
        <translation>“%1” already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>置き換える</source>
        <translation>Replace</translation>
    </message>
</context>
<context>
    <name>zukei::PictureCommands</name>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG 図 (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>PDF 文書 (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>図を保存</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>図をコピー</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>図を保存…</source>
        <translation>Save Picture…</translation>
    </message>
    <message>
        <source>印刷…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>印刷できませんでした。プリンターの設定を確かめてください。</source>
        <translation>The picture could not be printed. Check the printer’s settings.</translation>
    </message>
    <message>
        <source>図を保存できませんでした。</source>
        <translation>The picture could not be saved.</translation>
    </message>
    <message>
        <source>印刷するページを開けませんでした。このページのポップアップを許可するか、図を PDF で保存して印刷してください。</source>
        <translation>The page to print from could not be opened. Allow pop-ups for this page, or save the picture as a PDF and print that.</translation>
    </message>
</context>
<context>
    <name>zukei::Shell</name>
    <message>
        <source>図形のリンク</source>
        <translation>the figure link</translation>
    </message>
</context>
<context>
    <name>zukei::Prediction</name>
    <message>
        <source>ずれ %1</source>
        <translation>off by %1</translation>
    </message>
</context>
<context>
    <name>zukei::WindowView</name>
    <message>
        <source>方眼</source>
        <translation>Squared grid</translation>
    </message>
    <message>
        <source>全画面表示</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>元の大きさ</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>操作のしかた</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>このソフトについて</source>
        <translation>About this program</translation>
    </message>
</context>
<context>
    <name>zukei::figure</name>
    <message>
        <source>どの画面の図形か（screen）が書かれていません。</source>
        <translation>It does not say which screen the figure is for (screen).</translation>
    </message>
    <message>
        <source>画面「%1」はありません。translation、rotation、reflection のどれかです。</source>
        <translation>There is no screen “%1”: it is one of translation, rotation and reflection.</translation>
    </message>
    <message>
        <source>図形の点（points）がありません。</source>
        <translation>The figure has no points (points).</translation>
    </message>
    <message>
        <source>図形のファイルではありません（形式の名前が違います）。</source>
        <translation>It is not a figure file (the format name differs).</translation>
    </message>
    <message>
        <source>ファイルの版（version）が正しくありません。</source>
        <translation>The file&apos;s version (version) is not valid.</translation>
    </message>
    <message>
        <source>新しい版（%1）のファイルです。このプログラムが読めるのは版 %2 までです。</source>
        <translation>The file is of a newer version (%1); this program reads versions up to %2.</translation>
    </message>
    <message>
        <source>点 %1 がありません。</source>
        <translation>Point %1 is missing.</translation>
    </message>
    <message>
        <source>点 %1 の座標が、2つの数 [x, y] ではありません。</source>
        <translation>The coordinates of point %1 are not two numbers [x, y].</translation>
    </message>
    <message>
        <source>点 %1 が画面から遠すぎます。</source>
        <translation>Point %1 is too far outside the screen.</translation>
    </message>
    <message>
        <source>「%1」は true か false でなければなりません。</source>
        <translation>“%1” must be true or false.</translation>
    </message>
    <message>
        <source>回転の角度（angle）がありません。</source>
        <translation>The angle of the rotation (angle) is missing.</translation>
    </message>
    <message>
        <source>回転の角度（angle）は 0 から 360 までの数でなければなりません。</source>
        <translation>The angle of the rotation (angle) must be a number from 0 to 360.</translation>
    </message>
    <message>
        <source>対称の軸の2点（axis1、axis2）が重なっていて、軸が決まりません。</source>
        <translation>The two points of the axis (axis1, axis2) coincide, so they give no axis.</translation>
    </message>
    <message>
        <source>表示の選択（view）が正しくありません。</source>
        <translation>The viewer&apos;s choices (view) are not valid.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（64 KiB まで）。</source>
        <translation>The file is too large (64 KiB at most).</translation>
    </message>
    <message>
        <source>中身が JSON のオブジェクトではありません。</source>
        <translation>Its contents are not a JSON object.</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>There is no such file.</translation>
    </message>
    <message>
        <source>この名前はフォルダーです。</source>
        <translation>This name is a folder.</translation>
    </message>
    <message>
        <source>この名前はファイルではなく、装置やパイプなど特別なものです。</source>
        <translation>This name is not a file but something special, such as a device or a pipe.</translation>
    </message>
    <message>
        <source>ファイルを読めませんでした（%1）。</source>
        <translation>The file could not be read (%1).</translation>
    </message>
    <message>
        <source>リンクから図形を読み取れませんでした。リンクが途中で切れていないか確かめてください。</source>
        <translation>No figure could be read from the link. Check that the link is complete.</translation>
    </message>
    <message>
        <source>「%1」を開けませんでした。%2</source>
        <translation>“%1” could not be opened. %2</translation>
    </message>
</context>
<context>
    <name>zukei::picture</name>
    <message>
        <source>ディスクの空きが足りません。</source>
        <translation>There is not enough free space on the disk.</translation>
    </message>
    <message>
        <source>書き込めませんでした。</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>「%1」を保存できませんでした。%2</source>
        <translation>“%1” could not be saved. %2</translation>
    </message>
    <message>
        <source>図形の移動</source>
        <translation>Moving Shapes</translation>
    </message>
    <message>
        <source>名前の終わりを .png、.svg、.pdf のどれかにしてください。</source>
        <translation>End the name with .png, .svg or .pdf.</translation>
    </message>
    <message>
        <source>使える容量の上限に達しました。</source>
        <translation>The disk quota has been reached.</translation>
    </message>
    <message>
        <source>ファイルの大きさの上限を超えました。</source>
        <translation>The file is larger than allowed.</translation>
    </message>
    <message>
        <source>ここに書き込む権限がありません。</source>
        <translation>You are not allowed to write here.</translation>
    </message>
    <message>
        <source>このディスクは読み取り専用です。</source>
        <translation>This disk is read-only.</translation>
    </message>
    <message>
        <source>このフォルダーはありません。</source>
        <translation>This folder does not exist.</translation>
    </message>
    <message>
        <source>フォルダーの名前のところにファイルがあります。</source>
        <translation>A file stands where a folder of the name should be.</translation>
    </message>
    <message>
        <source>名前が長すぎます。</source>
        <translation>The name is too long.</translation>
    </message>
    <message>
        <source>ディスクの読み書きに失敗しました。</source>
        <translation>The disk could not be read or written.</translation>
    </message>
    <message>
        <source>シンボリックリンクが輪になっているか、多すぎます。</source>
        <translation>The symbolic links go round in a loop, or there are too many of them.</translation>
    </message>
    <message>
        <source>ファイルを作れませんでした。</source>
        <translation>The file could not be made.</translation>
    </message>
    <message>
        <source>PNG 画像</source>
        <translation>The PNG image</translation>
    </message>
    <message>
        <source>SVG 図</source>
        <translation>The SVG drawing</translation>
    </message>
    <message>
        <source>PDF 文書</source>
        <translation>The PDF document</translation>
    </message>
    <message>
        <source>この名前はフォルダーです。</source>
        <translation>This name is a folder.</translation>
    </message>
    <message>
        <source>この名前はファイルではなく、装置やパイプなど特別なものです。</source>
        <translation>This name is not a file but something special, such as a device or a pipe.</translation>
    </message>
    <message>
        <source>このファイルを書き換える権限がありません。</source>
        <translation>You are not allowed to replace this file.</translation>
    </message>
    <message>
        <source>このファイルは読み取り専用で、書き換えられません。</source>
        <translation>This file is read-only and cannot be replaced.</translation>
    </message>
    <message>
        <source>図の大きさが0なので、保存する図がありません。</source>
        <translation>The picture has no size, so there is nothing to save.</translation>
    </message>
    <message>
        <source>%1を作れませんでした。メモリーが足りないのかもしれません。</source>
        <translation>%1 could not be made. There may not be enough memory.</translation>
    </message>
    <message>
        <source>書き終えたファイルをこの名前で置けませんでした。</source>
        <translation>The finished file could not be put in place under this name.</translation>
    </message>
</context>
<context>
    <name>zukei::spoken</name>
    <message>
        <source>%1、%2、%3</source>
        <translation>%1, %2, %3</translation>
    </message>
</context>
</TS>
