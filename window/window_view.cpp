#include "window/window_view.h"

#include "canvas/canvas_view.h"
#include "window/help.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#endif

namespace zukei {

namespace {

#ifdef Q_OS_WASM
// In the browser every window fills the page at the largest scale that fits (the fitting of
// full screen), and 全画面表示 asks the browser to show the page on the whole screen.
bool browser_full_screen()
{
    const emscripten::val element = emscripten::val::global("document")["fullscreenElement"];
    return !element.isNull() && !element.isUndefined();
}

void set_browser_full_screen(bool on)
{
    emscripten::val document = emscripten::val::global("document");
    if (on == browser_full_screen())
        return;
    // The browser grants it only in the handler of a key or a click, as this runs; else the
    // page stays as it is. Browsers without the call (Safari on an iPhone) keep the page.
    if (on && !document["documentElement"]["requestFullscreen"].isUndefined())
        document["documentElement"].call<void>("requestFullscreen");
    else if (!on && !document["exitFullscreen"].isUndefined())
        document.call<void>("exitFullscreen");
}
#endif

/// A pinch this far in or out is one zoom step.
constexpr double pinch_step = 1.25;

int rounded(double value)
{
    return int(std::lround(value));
}

/// A label that takes the size of its text: its size now is its size hint.
bool fitted_label(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && !label->wordWrap() && label->size() == label->sizeHint();
}

/// The style of a box whose tick box grows with the window's scale, kept in the box's
/// `indicator_scale` property. A style rather than a style sheet: a style sheet would bring
/// back, when taken away, the background colour the box had when it was set.
class ScaledTickStyle : public QProxyStyle {
public:
    explicit ScaledTickStyle(QObject* owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(owner);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        if (widget && (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)) {
            const double scale = widget->property(indicator_scale).toDouble();
            if (scale > 0)
                return int(std::lround(base * scale));
        }
        return base;
    }

    static constexpr const char* indicator_scale = "indicator_scale";
};

/// The style draws a box's tick box at a fixed size; it grows with the text. A box that was
/// never scaled keeps the application's style untouched.
void scale_tick_box(QCheckBox& box, double scale)
{
    if (scale != 1.0 && !box.findChild<ScaledTickStyle*>(QString(), Qt::FindDirectChildrenOnly))
        box.setStyle(new ScaledTickStyle(&box));
    box.setProperty(ScaledTickStyle::indicator_scale, scale);
    box.updateGeometry();
    box.update();
}

} // namespace

SubmenuEntry::SubmenuEntry(const QString& text, QWidget& window, std::function<void(QMenu&)> fill)
    : QAction(text, &window), window_(window), fill_(std::move(fill))
{
}

QMenu* SubmenuEntry::submenu()
{
    if (!menu()) {
        auto* made = new QMenu(&window_);
        fill_(*made);
        setMenu(made);
    }
    return menu();
}

WindowView::WindowView(QWidget& window, CanvasView* canvas)
    : QObject(&window), window_(window), canvas_(canvas)
{
    grid_action_ = make_action(tr("方眼"), {QKeySequence(Qt::Key_G)});
    grid_action_->setCheckable(true);
    connect(grid_action_, &QAction::triggered, this, [this](bool on) {
        set_grid(on);
        publish();
    });
    full_screen_action_ = make_action(tr("全画面表示"), {QKeySequence(Qt::Key_F11)});
    full_screen_action_->setCheckable(true);
#ifdef Q_OS_WASM
    // The browser grants full screen a moment later, so the entry shows what was asked.
    connect(full_screen_action_, &QAction::triggered, this,
            [](bool on) { set_browser_full_screen(on); });
#else
    connect(full_screen_action_, &QAction::triggered, this, [this](bool on) {
        set_full_screen(on);
        publish();
    });
#endif
    // Ctrl with the key that has + on it: = on US keyboards, ; on Japanese ones.
    zoom_in_action_ = make_action(tr("拡大"), {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                               QKeySequence(Qt::CTRL | Qt::Key_Equal),
                                               QKeySequence(Qt::CTRL | Qt::Key_Semicolon)});
    connect(zoom_in_action_, &QAction::triggered, this, [this] {
        zoom_in();
        publish();
    });
    zoom_out_action_ = make_action(tr("縮小"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    connect(zoom_out_action_, &QAction::triggered, this, [this] {
        zoom_out();
        publish();
    });
    zoom_reset_action_ = make_action(tr("元の大きさ"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    connect(zoom_reset_action_, &QAction::triggered, this, [this] {
        zoom_reset();
        publish();
    });
    help_action_ = make_action(tr("操作のしかた"), {QKeySequence(Qt::Key_F1)});
    connect(help_action_, &QAction::triggered, this, [this] { show_help(&window_, scale_); });
    about_action_ = make_action(tr("このソフトについて"), {});
    connect(about_action_, &QAction::triggered, this, [this] { show_about(&window_, scale_); });

    // Not in the menu: Esc leaves full screen, Shift+F10 opens the menu from the keyboard.
    leave_action_ = make_action(QString(), {QKeySequence(Qt::Key_Escape)});
#ifdef Q_OS_WASM
    connect(leave_action_, &QAction::triggered, this, [this] {
        set_browser_full_screen(false);
        full_screen_action_->setChecked(false);
    });
    // The window always fills the page, so there is nothing to zoom: the browser's own zoom
    // (Ctrl with plus and minus) is left to it.
    for (QAction* action : {zoom_in_action_, zoom_out_action_, zoom_reset_action_})
        action->setVisible(false);
#else
    connect(leave_action_, &QAction::triggered, this, [this] {
        set_full_screen(false);
        publish();
    });
#endif
    QAction* open_menu = make_action(QString(), {QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    connect(open_menu, &QAction::triggered, this, [this] {
        const QWidget* at =
            QApplication::focusWidget() && window_.isAncestorOf(QApplication::focusWidget())
                ? QApplication::focusWidget()
                : &window_;
        popup_menu(at->mapToGlobal(at->rect().center()));
    });
    update_actions();

    window_.grabGesture(Qt::PinchGesture);
}

QAction* WindowView::make_action(const QString& text, QList<QKeySequence> keys)
{
    auto* action = new QAction(text, &window_);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window_.addAction(action);
    return action;
}

QSize WindowView::designed_size() const
{
    return designed_size_.isValid() ? designed_size_ : window_.size();
}

void WindowView::capture_design()
{
    // The design is what the window shows at scale 1; taken afresh whenever the window
    // leaves it, since labels sized to their text change size with it.
    if (scale_ != 1.0 || full_screen_)
        return;
    designed_size_ = window_.size();
    design_.clear();
    for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == canvas_ || child->isWindow())
            continue;
        design_.push_back(
            {child, child->geometry(), child->font(), child->testAttribute(Qt::WA_SetFont)});
    }
}

void WindowView::lay_out(double scale, QPoint offset)
{
    scale_ = scale;
    offset_ = offset;
    for (const Designed& d : design_) {
        if (!d.widget)
            continue;
        const bool fitted = fitted_label(d.widget);
        if (scale == 1.0) {
            d.widget->setFont(d.own_font ? d.font : QFont());
        } else {
            QFont font = d.font;
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * scale);
            else if (font.pixelSize() > 0)
                font.setPixelSize(rounded(font.pixelSize() * scale));
            d.widget->setFont(font);
        }
        if (auto* box = qobject_cast<QCheckBox*>(d.widget.data()))
            scale_tick_box(*box, scale);
        const QPoint place =
            offset + QPoint(rounded(d.rect.x() * scale), rounded(d.rect.y() * scale));
        if (fitted) {
            d.widget->move(place);
            d.widget->adjustSize();
        } else {
            d.widget->setGeometry(QRect(
                place, QSize(rounded(d.rect.width() * scale), rounded(d.rect.height() * scale))));
        }
    }
    if (canvas_)
        canvas_->rescale(scale, QRect(offset, size_at(scale)));
    window_.update();
    if (rescaled)
        rescaled();
}

QSize WindowView::size_at(double scale) const
{
    const QSize base = designed_size();
    return {rounded(base.width() * scale), rounded(base.height() * scale)};
}

bool WindowView::fits_screen(double scale) const
{
    const QScreen* screen = window_.screen();
    if (!screen)
        return scale == 1.0;
    const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
    const QSize needed = size_at(scale) + frame;
    const QSize room = screen->availableGeometry().size();
    return needed.width() <= room.width() && needed.height() <= room.height();
}

void WindowView::set_windowed_scale(double scale)
{
    if (!(scale > 0.0) || !std::isfinite(scale))
        return;
    if (full_screen_) {
        scale_ = scale;
        return;
    }
    if (scale == scale_)
        return;
    capture_design();
    const QSize size = size_at(scale);
    lay_out(scale, QPoint(0, 0));
    if (window_.size() != size) {
        awaited_size_ = size;
        QRect place(window_.geometry().topLeft(), size);
        // A window grown beyond the screen's right or bottom edge moves in.
        if (const QScreen* screen = window_.screen(); screen && window_.isVisible()) {
            const QRect room = screen->availableGeometry();
            const QPoint frame = window_.geometry().topLeft() - window_.frameGeometry().topLeft();
            const QSize frame_size = window_.frameGeometry().size() - window_.geometry().size();
            if (place.right() + frame_size.width() - frame.x() > room.right())
                place.moveLeft(
                    std::max(room.left() + frame.x(),
                             room.right() - size.width() - frame_size.width() + frame.x()));
            if (place.bottom() + frame_size.height() - frame.y() > room.bottom())
                place.moveTop(
                    std::max(room.top() + frame.y(),
                             room.bottom() - size.height() - frame_size.height() + frame.y()));
        }
        window_.setGeometry(place);
    }
}

void WindowView::set_zoom(int percent)
{
    int chosen = zoom_steps.front();
    for (int step : zoom_steps) {
        if (step <= percent && (step == zoom_steps.front() || fits_screen(step / 100.0)))
            chosen = step;
    }
    zoom_percent_ = chosen;
    if (!full_screen_)
        set_windowed_scale(chosen / 100.0);
    update_actions();
}

void WindowView::zoom_in()
{
    if (full_screen_)
        return;
    const auto next = std::upper_bound(zoom_steps.begin(), zoom_steps.end(), zoom_percent_);
    if (next != zoom_steps.end() && fits_screen(*next / 100.0))
        set_zoom(*next);
}

void WindowView::zoom_out()
{
    if (full_screen_)
        return;
    const auto here = std::lower_bound(zoom_steps.begin(), zoom_steps.end(), zoom_percent_);
    if (here != zoom_steps.begin())
        set_zoom(*(here - 1));
}

void WindowView::zoom_reset()
{
    if (!full_screen_)
        set_zoom(100);
}

void WindowView::set_full_screen(bool on)
{
    if (on == full_screen_)
        return;
    if (on) {
        capture_design();
        normal_geometry_ = window_.geometry();
        full_screen_ = true;
        awaited_size_ = QSize();
        if (window_.isVisible())
            window_.showFullScreen();
        else
            window_.setWindowState(window_.windowState() | Qt::WindowFullScreen);
        if (const QScreen* screen = window_.screen()) {
            // Without a window manager nobody acts on the full-screen state: the window takes
            // the screen itself. A window manager keeps a full-screen window there anyway.
            if (window_.isVisible() && window_.geometry() != screen->geometry())
                window_.setGeometry(screen->geometry());
            if (window_.size() == screen->size())
                fit_to(window_.size());
        }
    } else {
        full_screen_ = false;
        lay_out(zoom_percent_ / 100.0, QPoint(0, 0));
        awaited_size_ = normal_geometry_.size();
        if (window_.isVisible())
            window_.showNormal();
        else
            window_.setWindowState(window_.windowState() & ~Qt::WindowFullScreen);
        window_.setGeometry(normal_geometry_);
    }
    update_actions();
}

void WindowView::fit_to(QSize area)
{
    const QSize base = designed_size();
    if (base.isEmpty() || area.isEmpty())
        return;
    const double scale =
        std::min(double(area.width()) / base.width(), double(area.height()) / base.height());
    const QSize content = size_at(scale);
    const QPoint offset((area.width() - content.width()) / 2,
                        (area.height() - content.height()) / 2);
    if (scale != scale_ || offset != offset_)
        lay_out(scale, offset);
}

void WindowView::set_grid(bool on)
{
    grid_ = on;
    if (canvas_)
        canvas_->canvas().set_grid(on);
    update_actions();
}

void WindowView::choose_grid(bool on)
{
    set_grid(on);
    publish();
}

void WindowView::update_actions()
{
    grid_action_->setChecked(grid_);
#ifdef Q_OS_WASM
    full_screen_action_->setChecked(browser_full_screen());
#else
    full_screen_action_->setChecked(full_screen_);
#endif
    zoom_in_action_->setEnabled(!full_screen_);
    zoom_out_action_->setEnabled(!full_screen_);
    zoom_reset_action_->setEnabled(!full_screen_);
    leave_action_->setEnabled(full_screen_);
}

void WindowView::publish()
{
    if (!shared_)
        return;
    ViewChoices next = shared_->choices();
    next.grid = grid_;
    next.zoom_percent = zoom_percent_;
    next.full_screen = full_screen_;
    shared_->set(next);
}

QString WindowView::picture_folder() const
{
    return shared_ ? shared_->choices().picture_folder : own_picture_folder_;
}

void WindowView::remember_picture_folder(const QString& folder)
{
    own_picture_folder_ = folder;
    if (!shared_)
        return;
    ViewChoices next = shared_->choices();
    next.picture_folder = folder;
    shared_->set(next);
}

void WindowView::show_window()
{
#ifdef Q_OS_WASM
    if (shared_) {
        set_grid(shared_->choices().grid);
        if (took_choices)
            took_choices(shared_->choices());
    }
    // The page is the screen: the window fills it, the design fitted in, as in full screen.
    set_full_screen(true);
    window_.showFullScreen();
    if (const QScreen* screen = window_.screen();
        screen && window_.geometry() != screen->geometry())
        window_.setGeometry(screen->geometry());
#else
    if (shared_) {
        const ViewChoices& choices = shared_->choices();
        set_grid(choices.grid);
        if (!choices.full_screen)
            set_full_screen(false);
        set_zoom(choices.zoom_percent);
        set_full_screen(choices.full_screen);
        if (took_choices)
            took_choices(choices);
    }
    if (full_screen_) {
        window_.showFullScreen();
        if (const QScreen* screen = window_.screen();
            screen && window_.geometry() != screen->geometry())
            window_.setGeometry(screen->geometry());
    } else {
        window_.show();
    }
#endif
}

QMenu& WindowView::menu()
{
    if (!menu_) {
        menu_ = new QMenu(&window_);
        menu_->setObjectName(QStringLiteral("view_menu"));
        menu_->addAction(grid_action_);
        menu_->addSeparator();
        for (QAction* action :
             {full_screen_action_, zoom_in_action_, zoom_out_action_, zoom_reset_action_})
            menu_->addAction(action);
        for (QAction* action : std::as_const(added_))
            put_in_menu(*menu_, action, nullptr);
        added_.clear();
        help_separator_ = menu_->addSeparator();
        menu_->addAction(help_action_);
        menu_->addAction(about_action_);
    }
    return *menu_;
}

void WindowView::put_in_menu(QMenu& menu, QAction* action, QAction* before)
{
    if (auto* entry = qobject_cast<SubmenuEntry*>(action))
        entry->submenu();
    menu.insertAction(before, action);
}

void WindowView::popup_menu(QPoint global)
{
    // As large as the window it opens on, and its submenus with it.
    QMenu& shown = menu();
    const QFont font = scaled_desktop_font(scale_);
    shown.setFont(font);
    for (QAction* action : shown.actions()) {
        if (QMenu* submenu = action->menu())
            submenu->setFont(font);
    }
#ifdef Q_OS_WASM
    // The browser leaves full screen on Esc without a word to Qt.
    full_screen_action_->setChecked(browser_full_screen());
#endif
    // Not exec: an animation under way goes on while the menu is open.
    shown.popup(global);
}

void WindowView::add_menu_action(QAction* action)
{
    if (menu_)
        put_in_menu(*menu_, action, help_separator_);
    else
        added_ << action;
    window_.addAction(action);
}

void WindowView::pinch(double factor)
{
    pinch_factor_ *= factor;
    if (pinch_factor_ >= pinch_step) {
        pinch_factor_ = 1.0;
        zoom_in();
        publish();
    } else if (pinch_factor_ <= 1.0 / pinch_step) {
        pinch_factor_ = 1.0;
        zoom_out();
        publish();
    }
}

void WindowView::window_hidden()
{
    // A button held down as its window goes (a key on another button, a menu, another
    // client) would still act when the mouse lets go, on a window no one sees: Qt sends the
    // held pointer's moves and its release to the button the press went to, and a move back
    // over its place presses it again. The window system ends the press with the window, and
    // so does the button: a release away from it ends the press without a click. It goes
    // straight to the button, past the event filters and with no parent to pass it on to.
    const QPointF away(-1.0, -1.0);
    for (QAbstractButton* button : window_.findChildren<QAbstractButton*>()) {
        QMouseEvent release(QEvent::MouseButtonRelease, away, button->mapToGlobal(away),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        static_cast<QObject*>(button)->event(&release);
    }
}

bool WindowView::take_resize(QSize size)
{
    if (full_screen_) {
        fit_to(size);
        return true;
    }
    if (awaited_size_.isValid() && size == awaited_size_) {
        awaited_size_ = QSize();
        return true;
    }
    // A resize by the window's edges: the designed size follows it, and the window's own
    // reaction runs.
    awaited_size_ = QSize();
    if (designed_size_.isValid())
        designed_size_ = QSize(rounded(size.width() / scale_), rounded(size.height() / scale_));
    return false;
}

void WindowView::paint_backdrop(const QRect& area)
{
    // In full screen the margins round the designed window are white.
    if (full_screen_ && canvas_) {
        QPainter painter(&window_);
        painter.fillRect(area, Qt::white);
    }
}

void WindowView::context_menu(QContextMenuEvent* event)
{
    event->accept();
    // A right press on a point drags it; one pressed with another button ends a drag.
    if (event->reason() == QContextMenuEvent::Mouse &&
        ((pointer_busy && pointer_busy()) ||
         (QGuiApplication::mouseButtons() & ~Qt::RightButton) != Qt::NoButton))
        return;
    popup_menu(event->globalPos());
}

bool WindowView::gesture(QEvent* event)
{
    switch (event->type()) {
    case QEvent::NativeGesture: {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture)
            pinch(1.0 + gesture->value());
        else if (gesture->gestureType() == Qt::EndNativeGesture)
            pinch_factor_ = 1.0;
        event->accept();
        return true;
    }
    case QEvent::Gesture: {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* p = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            if (p->changeFlags() & QPinchGesture::ScaleFactorChanged)
                pinch(p->scaleFactor());
            if (p->state() == Qt::GestureFinished || p->state() == Qt::GestureCanceled)
                pinch_factor_ = 1.0;
            gestures->accept(p);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace zukei
