#include "window_look.h"

#include "text_fit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cstring>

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

} // namespace

QIcon program_icon()
{
    // Made once and shared by every window, from the raw pixels built into the program (see
    // packaging/render_icon.cpp): no image reader, so no image format plugins at start-up.
    // The pixels are stored uncompressed and each image reads them where they lie in the
    // program, so that no copy of them is made (half a megabyte less at start-up).
    static const QIcon icon = [] {
        QIcon made;
        for (const QString& name : QStringLiteral(ZUKEI_ICON_SIZES).split(QLatin1Char(','))) {
            const int size = name.toInt();
            const QResource pixels(QStringLiteral(":/icons/zukei-%1.argb").arg(name));
            if (pixels.compressionAlgorithm() != QResource::NoCompression ||
                pixels.size() != qint64(size) * size * 4)
                continue;
            QImage image(pixels.data(), size, size, size * 4, QImage::Format_ARGB32_Premultiplied);
            // An image's rows must start on a pixel boundary; rcc lays them so, but should it
            // not, they are copied.
            if (quintptr(pixels.data()) % alignof(quint32) != 0) {
                image = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
                std::memcpy(image.bits(), pixels.data(), std::size_t(pixels.size()));
            }
            made.addPixmap(QPixmap::fromImage(image));
        }
        return made;
    }();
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
