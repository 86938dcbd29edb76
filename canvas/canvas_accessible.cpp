/*
 * Registers a factory through which Qt obtains an accessibility interface for a canvas. That
 * interface looks up the describer on every text query, so it stores no text that could go stale.
 * The change event carries no text either; it only names the canvas and what changed.
 */
#include "canvas/canvas_accessible.h"

#include "canvas/canvas_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zukei {

namespace {

class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(CanvasView* canvas) : QAccessibleWidget(canvas, QAccessible::Canvas)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The cast holds because the constructor accepts nothing but a CanvasView.
        const auto* canvas = static_cast<const CanvasView*>(widget());
        const CanvasDescriber* describer = canvas->describer();
        // A name or description set on the widget itself wins over the describer's.
        if (describer && t == QAccessible::Name && canvas->accessibleName().isEmpty())
            return describer->canvas_name();
        if (describer && t == QAccessible::Description && canvas->accessibleDescription().isEmpty())
            return describer->canvas_description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* canvas_factory(const QString& class_name, QObject* object)
{
    // Qt retries with each base class's name, so classes derived from CanvasView match too.
    if (class_name == QLatin1String(CanvasView::staticMetaObject.className())) {
        if (auto* canvas = qobject_cast<CanvasView*>(object))
            return new CanvasAccessible(canvas);
    }
    // Null lets Qt try other factories.
    return nullptr;
}

} // namespace

void install_canvas_accessibility()
{
    // Initialised once, so later calls skip the registration.
    static const bool installed = [] {
        QAccessible::installFactory(canvas_factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announce_figure_change(CanvasView& canvas)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&canvas, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace zukei
