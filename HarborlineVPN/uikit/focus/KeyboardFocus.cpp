#include "KeyboardFocus.h"

#include "FocusRingOverlay.h"
#include "FocusRings.h"
#include "ReturnKey.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>

KeyboardFocus::KeyboardFocus(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    // Also when the focus leaves the application: no window shows a ring.
    connect(qApp, &QApplication::focusChanged, this, [this] { scheduleUpdate(); });
}

KeyboardFocus::~KeyboardFocus() {
    qApp->removeEventFilter(this);
    for (const QPointer<FocusRingOverlay>& overlay : std::as_const(m_overlays))
        delete overlay.data();
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    // Every object's events pass here, the web engine's too, whose classes
    // are built without type information: the watched object is only
    // compared by address with widgets known here (the focused one, its
    // parents and window, a list's viewport), never called or cast first.
    QWidget* focus = QApplication::focusWidget();
    switch (event->type()) {
    case QEvent::FocusIn:
        // Not the focus a dialog about to show tells its first control of.
        if (focus && watched == focus)
            focusedIn(*focus, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::KeyPress: {
        // Only where the key goes first, not where it goes on to when
        // ignored: the focused widget, or with none the active window.
        QWidget* target = focus ? focus : QApplication::activeWindow();
        if (target && watched == target)
            return keyPressed(*target, *static_cast<QKeyEvent*>(event));
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        if (m_cue.shows()) {
            m_cue.pointerPressed();
            scheduleUpdate();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Paint:
    case QEvent::ZOrderChange:
    case QEvent::ChildAdded:
        if (m_cue.shows() && !m_updatePending && focus && concernsRings(*focus, watched, *event))
            scheduleUpdate();
        break;
    default:
        break;
    }
    return false;
}

void KeyboardFocus::focusedIn(QWidget& widget, Qt::FocusReason reason) {
    m_cue.focusMoved(reason);
    // The style draws a frame of its own around a control that the keyboard
    // focused; the ring is the one mark.
    widget.window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        if (auto* view = qobject_cast<QAbstractItemView*>(&widget))
            markFirstRow(*view);
    }
    scheduleUpdate();
}

bool KeyboardFocus::keyPressed(QWidget& widget, QKeyEvent& event) {
    const bool showed = m_cue.shows();
    m_cue.keyPressed(event.key());
    if (m_cue.shows() != showed)
        scheduleUpdate();
    auto* button = qobject_cast<QAbstractButton*>(&widget);
    if (!button || hasDefaultButton(*widget.window()))
        return false;
    switch (ReturnKey::of(event)) {
    case ReturnKey::Effect::None:
        return false;
    case ReturnKey::Effect::Press:
        button->click();
        return true;
    case ReturnKey::Effect::Swallow:
        return true;
    }
    return false;
}

bool KeyboardFocus::concernsRings(const QWidget& focus, const QObject* watched, const QEvent& event) const {
    const QWidget* window = focus.window();
    switch (event.type()) {
    case QEvent::Paint: {
        // A list's rows move without moving a widget: it repaints.
        const auto* view = qobject_cast<const QAbstractItemView*>(&focus);
        return view && view->viewport() == watched;
    }
    case QEvent::ZOrderChange:
        // Something was raised above the rings.
        return window->children().contains(watched) &&
               std::none_of(m_overlays.cbegin(), m_overlays.cend(),
                            [watched](const QPointer<FocusRingOverlay>& overlay) { return overlay.data() == watched; });
    case QEvent::ChildAdded:
        return watched == window;
    default:
        // The focused widget or one of its parents moved, resized, showed or hid.
        for (const QWidget* widget = &focus; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            if (widget == watched)
                return true;
        }
        return false;
    }
}

void KeyboardFocus::scheduleUpdate() {
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(this, [this] { updateRings(); }, Qt::QueuedConnection);
}

void KeyboardFocus::updateRings() {
    m_updatePending = false;
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = focus && m_cue.shows() ? focus->window() : nullptr;
    // Menus and lists that pop up highlight their own current entry.
    if (window && (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip))
        window = nullptr;
    const FocusRings rings = window ? FocusRings::of(*focus) : FocusRings{};
    m_overlays.removeAll(nullptr);
    for (const QPointer<FocusRingOverlay>& overlay : std::as_const(m_overlays)) {
        if (overlay->parentWidget() != window || rings.isEmpty())
            overlay->showRings({});
    }
    if (window && !rings.isEmpty())
        overlayOf(*window).showRings(rings);
}

FocusRingOverlay& KeyboardFocus::overlayOf(QWidget& window) {
    for (const QPointer<FocusRingOverlay>& overlay : std::as_const(m_overlays)) {
        if (overlay->parentWidget() == &window)
            return *overlay;
    }
    auto* overlay = new FocusRingOverlay(window);
    m_overlays.append(overlay);
    return *overlay;
}

bool KeyboardFocus::hasDefaultButton(const QWidget& window) {
    // As the dialog looks for the button that Return presses.
    if (!qobject_cast<const QDialog*>(&window))
        return false;
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    return std::any_of(buttons.cbegin(), buttons.cend(),
                       [](const QPushButton* button) { return button->isDefault() && button->isVisible(); });
}

void KeyboardFocus::markFirstRow(QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (view.currentIndex().isValid() || !model || !view.selectionModel())
        return;
    const auto* list = qobject_cast<const QListView*>(&view);
    const QModelIndex root = view.rootIndex();
    QModelIndex enabled;
    QModelIndex choosable;
    for (int row = 0; row < model->rowCount(root) && !choosable.isValid(); ++row) {
        const QModelIndex index = model->index(row, list ? list->modelColumn() : 0, root);
        const Qt::ItemFlags flags = model->flags(index);
        if ((list && list->isRowHidden(row)) || !flags.testFlag(Qt::ItemIsEnabled))
            continue;
        if (!enabled.isValid())
            enabled = index;
        if (flags.testFlag(Qt::ItemIsSelectable))
            choosable = index;
    }
    const QModelIndex first = choosable.isValid() ? choosable : enabled;
    if (first.isValid())
        view.selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}
