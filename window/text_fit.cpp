/*
 * Shrinks the fonts of translated texts until they fit the controls that show them. refit_texts
 * walks a window's buttons and labels and hands each to fitted(), which takes the room from
 * text_area and tries sizes with text_fits. What must last between calls is kept in dynamic
 * properties: the translation flag on the application, the designed font and any given room on the
 * control. Nothing is fitted until the flag is set.
 */
#include "window/text_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>

namespace zukei {

namespace {

constexpr const char* translated_property = "zukei_texts_translated";
constexpr const char* room_property = "zukei_text_room";
constexpr const char* designed_font_property = "zukei_designed_font";
/// Fonts shrink in quarter points, the steps the designed sizes are given in.
constexpr double size_step = 0.25;
constexpr double smallest_size = 4.0;

QVariant room_of(const QWidget& control)
{
    return control.property(room_property);
}

} // namespace

void set_texts_translated(bool translated)
{
    // Without an application object the flag is dropped and texts_translated() stays false, so the
    // application has to exist first.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(translated_property, translated);
}

bool texts_translated()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(translated_property).toBool();
}

QRect text_area(const QWidget& control)
{
    const QVariant room = room_of(control);
    if (room.isValid()) {
        const QRect area = room.toRect();
        // Moved to the origin, since the room is given in the parent's coordinates and only its
        // size counts: 120 by 20 at (40, 10) becomes 120 by 20 at (0, 0).
        return area.translated(-area.topLeft());
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The style draws the text inside the contents less a button margin each side.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        // Whole-number halves: a margin of 5 takes 2 pixels from each side.
        return contents.adjusted(margin / 2, 0, -(margin / 2), 0);
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // QLabel's indent is negative until one is set, which would widen the area, so it counts
        // as 0.
        const int inset = label->margin() + qMax(label->indent(), 0);
        return label->contentsRect().adjusted(inset, label->margin(), -inset, -label->margin());
    }
    return control.contentsRect();
}

bool text_fits(const QWidget& control, const QFont& font, const QString& text, QRect area)
{
    const QFontMetrics metrics(font);
    const auto* label = qobject_cast<const QLabel*>(&control);
    if (label && label->wordWrap()) {
        // The width is tested too, because a single word longer than the line cannot wrap and
        // sticks out sideways.
        const QRect used = metrics.boundingRect(area, Qt::TextWordWrap, text);
        return used.width() <= area.width() && used.height() <= area.height();
    }
    // One line has the height of its font in any language, which the design gave room for.
    return metrics.horizontalAdvance(text) <= area.width();
}

void set_text_room(QWidget& label, QRect room)
{
    label.setProperty(room_property, room);
}

QString fitted(QWidget& control, const QString& text)
{
    if (!texts_translated())
        return text;
    // The font at the first fit is kept as the designed one. Later fits start from it, not from a
    // shrunken font, so a shorter text can grow back. A font set on the control after that first
    // fit is replaced at the next.
    QVariant designed = control.property(designed_font_property);
    if (!designed.isValid()) {
        designed = control.font();
        control.setProperty(designed_font_property, designed);
    }
    QFont font = designed.value<QFont>();
    const QRect area = text_area(control);
    double size = font.pointSizeF();
    // From 9 points the tries go 9, 8.75, 8.5 and so on. At 4 the loop stops even if the text is
    // still too wide. A font sized in pixels reports -1 points, so it skips the loop and stays as
    // designed.
    while (size > smallest_size && !text_fits(control, font, text, area)) {
        size -= size_step;
        font.setPointSizeF(size);
    }
    // The designed font object itself where it fits, so that nothing changes when it does.
    if (size == designed.value<QFont>().pointSizeF())
        font = designed.value<QFont>();
    control.setFont(font);
    // Only a label with a given room is resized here; others keep the size they have. The text
    // goes in before adjustSize(), which measures the text the label holds.
    if (auto* label = qobject_cast<QLabel*>(&control); label && room_of(control).isValid()) {
        label->setText(text);
        label->adjustSize();
    }
    return text;
}

void refit_texts(QWidget& window)
{
    if (!texts_translated())
        return;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            fitted(*button, button->text());
        else if (auto* label = qobject_cast<QLabel*>(child))
            fitted(*label, label->text());
    }
}

} // namespace zukei
