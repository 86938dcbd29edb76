#include "window/controls.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace zukei {

namespace {

constexpr const char* flat_face_property = "zukei_flat_face";

/// `palette` with its grounds and shades taken from `face` and its texts black.
QPalette face_palette(QPalette palette, const QColor& face)
{
    palette.setBrush(QPalette::Window, face);
    palette.setBrush(QPalette::Button, face);
    palette.setBrush(QPalette::Light, face.lighter(115));
    palette.setBrush(QPalette::Midlight, face.lighter(107));
    palette.setBrush(QPalette::Dark, face.darker(150));
    palette.setBrush(QPalette::Shadow, face.darker(300));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setBrush(role, QColor(Qt::black));
    return palette;
}

/// The coloured buttons' look. Most styles paint a button's face as their own gradient or
/// theme colour and take the palette's button colour only as a hint, so these buttons have a
/// style of their own: the face flat in its colour, a plain one-pixel border; the keyboard
/// focus thickens it to two pixels (taken from the room round the text, so the text does not
/// move) and a press darkens the face. The text is black in every state, laid out and drawn
/// as Fusion does; the focus frame inside the border is the application style's own, drawn
/// in the face's colours. (A style sheet gave the same pixels, at half a megabyte of start-up
/// memory for its parser and rule caches.)
class FlatColourStyle : public QProxyStyle {
public:
    FlatColourStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButton || !button || !flat(widget)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QColor face = widget->property(flat_face_property).value<QColor>();
        const bool pressed = button->state & State_Sunken;
        const bool focused = button->state & State_HasFocus;
        painter->fillRect(button->rect, pressed ? face.darker(130) : face);
        const int border = focused && !pressed ? 2 : 1;
        const QColor edge = pressed || focused ? QColor(Qt::black) : QColor(0x40, 0x40, 0x40);
        const QRect r = button->rect;
        painter->fillRect(QRect(r.left(), r.top(), r.width(), border), edge);
        painter->fillRect(QRect(r.left(), r.bottom() - border + 1, r.width(), border), edge);
        painter->fillRect(QRect(r.left(), r.top(), border, r.height()), edge);
        painter->fillRect(QRect(r.right() - border + 1, r.top(), border, r.height()), edge);

        QStyleOptionButton label(*button);
        label.rect = contents(*button);
        label.palette = drawing_palette(pressed ? face.darker(130) : face, *button);
        baseStyle()->drawControl(CE_PushButtonLabel, &label, painter, widget);
        if (focused) {
            QStyleOptionFocusRect frame;
            frame.QStyleOption::operator=(*button);
            frame.rect = label.rect;
            frame.palette = drawing_palette(face, *button);
            painter->save();
            painter->setBackground(face);
            QApplication::style()->drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
            painter->restore();
        }
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override
    {
        if ((element == SE_PushButtonContents || element == SE_PushButtonFocusRect) && flat(widget))
            return contents(*option);
        return QProxyStyle::subElementRect(element, option, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (flat(widget)) {
            switch (metric) {
            case PM_ButtonMargin:
            case PM_ButtonShiftHorizontal:
            case PM_ButtonShiftVertical:
                return 0;
            case PM_DefaultFrameWidth:
                return 1;
            default:
                break;
            }
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        // The text and the two pixels of border and room round it on every side.
        if (type == CT_PushButton && flat(widget))
            return size + QSize(4, 4);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

private:
    /// The application's palette in `face`'s colours, in the colour group `option` is drawn in.
    static QPalette drawing_palette(const QColor& face, const QStyleOption& option)
    {
        QPalette palette = face_palette(QApplication::palette(), face);
        palette.setCurrentColorGroup(option.palette.currentColorGroup());
        return palette;
    }

    static bool flat(const QWidget* widget)
    {
        return widget && widget->property(flat_face_property).isValid();
    }

    /// Inside the border and the room round the text: two pixels, one while pressed with the
    /// focus.
    static QRect contents(const QStyleOption& option)
    {
        const bool tight = (option.state & State_Sunken) && (option.state & State_HasFocus);
        const int inset = tight ? 1 : 2;
        return option.rect.adjusted(inset, inset, -inset, -inset);
    }
};

QStyle* flat_colour_style()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new FlatColourStyle;
        style->setParent(qApp);
    }
    return style;
}

void show_flat_colour(QPushButton* button, Color background)
{
    const QColor face = background.to_qcolor();
    button->setProperty(flat_face_property, face);
    button->setPalette(face_palette(button->palette(), face));
    button->setStyle(flat_colour_style());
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
