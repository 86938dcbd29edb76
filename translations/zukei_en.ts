<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>zukei::CommandLine</name>
    <message>
        <source>Usage: zukei [options]
%1

Options:
  -h, --help     Show this help and exit.
  -v, --version  Show the version and exit.
  --lang ja|en   Speak Japanese or English this time.

Qt&apos;s own options, such as -platform and -style, are also accepted.
</source>
        <translation>Usage: zukei [options]
%1

Options:
  -h, --help     Show this help and exit.
  -v, --version  Show the version and exit.
  --lang ja|en   Speak Japanese or English this time.

Qt&apos;s own options, such as -platform and -style, are also accepted.
</translation>
    </message>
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
        <source>unexpected argument &apos;%1&apos;; the program opens no file</source>
        <translation>unexpected argument &apos;%1&apos;; the program opens no file</translation>
    </message>
    <message>
        <source>unknown language &apos;%1&apos;; the program speaks ja (Japanese) and en (English)</source>
        <translation>unknown language &apos;%1&apos;; the program speaks ja (Japanese) and en (English)</translation>
    </message>
</context>
<context>
    <name>zukei::Form1</name>
    <message>
        <source>図形の移動ver.mo</source>
        <translation>Moving Shapes ver.mo</translation>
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
        <translation>Translation ver.ra</translation>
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
        <translation>Rotation ver.ta</translation>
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
        <translation>← Shading on or off. A change shows from the next rotation.</translation>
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
        <translation>Try changing △ABC or turning the axis.</translation>
    </message>
    <message>
        <source>△ABCの形や軸を変えてみましょう。</source>
        <translation>Try changing △ABC or moving the axis.</translation>
    </message>
    <message>
        <source>△ABCを移動させてみましょう。</source>
        <translation>Now try moving △ABC.</translation>
    </message>
    <message>
        <source>対称移動ver.mo</source>
        <translation>Reflection ver.mo</translation>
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
</context>
<context>
    <name>zukei::picture</name>
    <message>
        <source>このフォルダーには書き込めません。</source>
        <translation>This folder cannot be written to.</translation>
    </message>
    <message>
        <source>ディスクの空きが足りません。</source>
        <translation>There is not enough free space on the disk.</translation>
    </message>
    <message>
        <source>書き込みの途中で失敗しました。ディスクがいっぱいか、ファイルの大きさの上限を超えています。</source>
        <translation>Writing stopped part of the way. The disk is full, or the file is larger than allowed.</translation>
    </message>
    <message>
        <source>このフォルダーにファイルを作れません。</source>
        <translation>A file cannot be made in this folder.</translation>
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
</context>
<context>
    <name>zukei::spoken</name>
    <message>
        <source>%1、%2、%3</source>
        <translation>%1, %2, %3</translation>
    </message>
</context>
</TS>
