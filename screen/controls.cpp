#include "controls.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace zukei {

namespace {

QString css(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

/// Most styles paint a button's face as their own gradient or theme colour and take the
/// palette's button colour only as a hint; a style sheet is what every style follows. A plain
/// one-pixel border; the keyboard focus thickens it to two pixels (taken from the padding, so
/// the text does not move) and a press darkens the face.
void show_flat_colour(QPushButton* button, Color background)
{
    const QColor face = background.to_qcolor();
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: black;"
                       " border: 1px solid #404040; border-radius: 0px; padding: 1px; }"
                       "QPushButton:focus { border: 2px solid black; padding: 0px; }"
                       "QPushButton:pressed { background-color: %2; border: 1px solid black; }")
            .arg(css(face), css(face.darker(130))));
}

} // namespace

QRect twips_rect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

void set_background(QWidget* widget, Color color)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), color.to_qcolor());
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void set_text_color(QWidget* widget, Color color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color.to_qcolor());
    widget->setPalette(palette);
}

QPushButton* make_button(QWidget* parent, const QString& text, QRect place,
                         std::optional<Color> background, std::optional<QFont> font)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    // Outside a dialog this makes no button a default one that Enter would press from
    // another control: only the focused button takes Enter.
    button->setAutoDefault(true);
    if (background)
        show_flat_colour(button, *background);
    if (font)
        button->setFont(*font);
    return button;
}

QLabel* make_label(QWidget* parent, const QString& text, QRect place, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    set_background(label, colors::white);
    return label;
}

void set_designer_names(std::initializer_list<std::pair<QWidget*, const char*>> controls)
{
    for (const auto& [control, name] : controls)
        control->setObjectName(QLatin1String(name));
}

TickBox::TickBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

bool TickBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

} // namespace zukei
