#include "window/window_look.h"

#include "window/text_fit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace zukei {

namespace {

/// The program's top-level windows, one of the program's own classes each, as a screen
/// reader should see them: a window (a frame to the desktop's accessibility bus) named by
/// its title.
QAccessibleInterface* window_accessible(const QString& class_name, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Asked once per class up the object's hierarchy, most derived first: only the window's
    // own class, and only the program's windows, not Qt's dialogs.
    if (!widget->isWindow() || class_name != QLatin1String(object->metaObject()->className()) ||
        !class_name.startsWith(QLatin1String("zukei::")))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

/// A style that paints every part with the colours of the widget's palette. Some desktop
/// styles (Adwaita's dark variant, for one) paint texts, fields and buttons in their own
/// colours whatever palette a widget has, which would put light texts on the white windows.
QStyle* palette_true_style()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(qApp);
    }
    return style;
}

/// The program's icon, from the raw pixels built into the program (see
/// packaging/render_icon.cpp): no image reader, so no image format plugins at start-up. The
/// window system takes a copy of every size when a window is made, and nothing in the program
/// draws the icon, so each size is unpacked when it is asked for and not kept: the program
/// holds only the packed pixels, 14 kB for the third of a megabyte they unpack to.
class BuiltInIcon final : public QIconEngine {
public:
    BuiltInIcon()
    {
        for (const QString& name : QStringLiteral(ZUKEI_ICON_SIZES).split(QLatin1Char(','))) {
            const int size = name.toInt();
            if (QResource(resource_name(size)).isValid())
                sizes_ << QSize(size, size);
        }
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal && state == QIcon::Off && sizes_.contains(size))
            return QPixmap::fromImage(unpacked(size.width()));
        return every_size().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // Asked with the device pixels of a size given in device-independent ones, which the
        // division by the scale gives back.
        return every_size().pixmap(size / scale, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return every_size().pixmap(size, 1.0, mode, state).size();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return mode == QIcon::Normal && state == QIcon::Off ? sizes_ : QList<QSize>();
    }

    bool isNull() override { return sizes_.isEmpty(); }
    QString key() const override { return QStringLiteral("zukei_built_in"); }
    QIconEngine* clone() const override { return new BuiltInIcon(*this); }

private:
    static QString resource_name(int size)
    {
        return QStringLiteral(":/icons/zukei-%1.argb").arg(size);
    }

    /// One size's pixels, unpacked into an image that owns them.
    static QImage unpacked(int size)
    {
        auto* pixels = new QByteArray(QResource(resource_name(size)).uncompressedData());
        if (pixels->size() != qsizetype(size) * size * 4) {
            delete pixels;
            return {};
        }
        return QImage(
            reinterpret_cast<uchar*>(pixels->data()), size, size, size * 4,
            QImage::Format_ARGB32_Premultiplied,
            [](void* owned) { delete static_cast<QByteArray*>(owned); }, pixels);
    }

    /// Every size in an icon of Qt's own, for what is asked for less often than one size.
    QIcon every_size() const
    {
        QIcon icon;
        for (const QSize& size : sizes_)
            icon.addPixmap(QPixmap::fromImage(unpacked(size.width())));
        return icon;
    }

    QList<QSize> sizes_;
};

} // namespace

QIcon program_icon()
{
    static const QIcon icon(new BuiltInIcon);
    return icon;
}

QPalette design_palette()
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor face(240, 240, 240);
    const QColor grey_text(109, 109, 109);
    QPalette palette(black, face, white, QColor(160, 160, 160), QColor(160, 160, 160), black, white,
                     white, white);
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
    palette.setColor(QPalette::ButtonText, black);
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, black);
    palette.setColor(QPalette::PlaceholderText, grey_text);
    palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, grey_text);
    return palette;
}

void apply_window_look(QWidget& window)
{
    static const bool factory_installed = [] {
        QAccessible::installFactory(window_accessible);
        return true;
    }();
    (void)factory_installed;
    // Roles the window has set for itself (its white background) stay as they are; the
    // controls take the rest from the window, each keeping the roles it has set itself.
    // (QPalette::resolve would not do: it drops every role when the window has set none.)
    const QPalette own = window.palette();
    QPalette palette = design_palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            if (own.isBrushSet(g, r))
                palette.setBrush(g, r, own.brush(g, r));
        }
    }
    window.setPalette(palette);
    window.setWindowIcon(program_icon());
    // A widget's style is its own, not its children's. Where the application's style is
    // already one that follows the palette, the windows keep it: a style of their own would
    // polish every control again and cost start-up some 2 MB and 5 ms. A control that has a
    // style of its own (the coloured buttons') keeps it.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        QStyle* style = palette_true_style();
        window.setStyle(style);
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (child->style() == QApplication::style())
                child->setStyle(style);
        }
    }
    refit_texts(window);
}

} // namespace zukei
