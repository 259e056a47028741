#include "SystemTrayStatusItem.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

SystemTrayStatusItem::SystemTrayStatusItem(QObject* parent)
    : StatusItem(parent), m_icon(new QSystemTrayIcon(this)) {
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            emit clicked(Click::Left);
            break;
        case QSystemTrayIcon::Context:
            emit clicked(Click::Right);
            break;
        default:
            break;
        }
    });
}

SystemTrayStatusItem::~SystemTrayStatusItem() {
    m_icon->setContextMenu(nullptr);
}

bool SystemTrayStatusItem::isAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayStatusItem::setImage(const QIcon& image) {
    m_icon->setIcon(image);
    // The tray shows nothing useful without an image, and Qt warns when an
    // item without one is shown, so the item appears with its first image.
    if (!image.isNull() && !m_icon->isVisible())
        m_icon->show();
}

void SystemTrayStatusItem::setTitle(const QString& title) {
    m_icon->setToolTip(title);
}

void SystemTrayStatusItem::setMenu(QMenu* menu) {
    m_menu = menu;
    m_icon->setContextMenu(menu);
}

void SystemTrayStatusItem::popUpMenu(QMenu* menu) {
    setMenu(menu);
    if (menu)
        menu->popup(QCursor::pos());
}
