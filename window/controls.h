#pragma once

#include "canvas/color.h"

#include <QCheckBox>
#include <QFont>
#include <QRect>

#include <initializer_list>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QWidget;

namespace zukei {

/// Places and sizes of windows and controls are given in twips, 15 to a pixel at 96 dpi.
constexpr int twips(int value)
{
    return (value + 7) / 15;
}

/// A rectangle given in twips (left, top, width, height), in pixels.
QRect twips_rect(int left, int top, int width, int height);

/// Gives `widget` a background of its own colour.
void set_background(QWidget* widget, Color color);

/// Gives `widget`'s text the colour `color`.
void set_text_color(QWidget* widget, Color color);

/// A push button at `place`; with a `background` it shows that colour as its own. Space,
/// Enter and Return press it while it has the keyboard focus.
QPushButton* make_button(QWidget* parent, const QString& text, QRect place,
                         std::optional<Color> background = std::nullopt,
                         std::optional<QFont> font = std::nullopt);

/// A label at `place` with a white background.
QLabel* make_label(QWidget* parent, const QString& text, QRect place, const QFont& font);

/// Gives each control its designer name ("Command1") as its object name, so that
/// `findChild` and screen-reader tools find it by that name.
void set_designer_names(std::initializer_list<std::pair<QWidget*, const char*>> controls);

/// A check box whose whole coloured rectangle is the control: a click anywhere in it ticks
/// or unticks it, not only on the indicator and the text.
class TickBox : public QCheckBox {
    Q_OBJECT

public:
    TickBox(const QString& text, QWidget* parent);

protected:
    bool hitButton(const QPoint& pos) const override;
};

} // namespace zukei
