/*
 * Keeps a degree sign at the right end of a line edit; showing, hiding, resizing and font changes
 * all lead to place(), which fits label and text margin together.
 */
#include "rotation/angle_unit.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace zukei {

// The box is parent to both this object and the label, and deletes them.
AngleUnit::AngleUnit(QLineEdit& box) : QObject(&box), box_(box), label_(new QLabel(&box))
{
    label_->setObjectName(QStringLiteral("angle_unit"));
    label_->setText(QStringLiteral("°"));
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A click on the unit is a click in the box.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->hide();
    box.installEventFilter(this);
}

void AngleUnit::set_shown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    label_->setVisible(shown);
    // Needed on hiding too: place() reads the new shown_ and clears the margin.
    place();
}

void AngleUnit::place()
{
    if (!shown_) {
        box_.setTextMargins(0, 0, 0, 0);
        return;
    }
    // The label inherits the box's font, which the window's scale sets.
    const int width = label_->fontMetrics().horizontalAdvance(label_->text()) +
                      label_->fontMetrics().averageCharWidth() / 2;
    // In a box 100 wide, an advance of 10 and average character of 8 give width 14, x 86.
    label_->setGeometry(box_.width() - width, 0, width, box_.height());
    box_.setTextMargins(0, 0, width, 0);
}

bool AngleUnit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &box_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace zukei
