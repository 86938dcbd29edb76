#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace zukei {

/// Marks the program's texts as a translation (set once at start-up, on the application
/// object). The windows were designed for the Japanese texts, which are shown as they were
/// designed; only a translation's texts have their fonts fitted.
void set_texts_translated(bool translated);
bool texts_translated();

/// Where the text of `control` is drawn: a button's or a box's text area, a label's contents
/// rectangle, or the room given with `set_text_room`.
QRect text_area(const QWidget& control);

/// Whether `text` in `font` fits in `area` of `control` without clipping: on one line, or
/// within its lines for a word-wrapped label.
bool text_fits(const QWidget& control, const QFont& font, const QString& text, QRect area);

/// For a label sized to its text that must keep within `room` (in its parent's
/// coordinates), as one in front of another control: its font is fitted to the room and the
/// label sized to its text at that font.
void set_text_room(QWidget& label, QRect room);

/// Fits the text of every control of `window`, once the window has its controls and style.
void refit_texts(QWidget& window);

/// Gives `control`, where its texts are a translation, the largest size of its designed font,
/// at most the designed size, at which `text` fits in its text area; returns `text`, for the
/// setText around it.
QString fitted(QWidget& control, const QString& text);

} // namespace zukei
