#pragma once

#include "StatusItem.h"

#include <QMenu>
#include <QPointer>

class QSystemTrayIcon;

// The status item as a QSystemTrayIcon: a StatusNotifierItem on the session
// bus where a watcher runs, the legacy tray otherwise. A left click
// ("activate") and a right click ("context") are both reported; the menu
// handed to popUpMenu() becomes the item's menu, which the desktop shows
// from the item, and is opened at the pointer for a left click.
class SystemTrayStatusItem : public StatusItem {
    Q_OBJECT

public:
    explicit SystemTrayStatusItem(QObject* parent = nullptr);
    ~SystemTrayStatusItem() override;

    // Whether the desktop shows status items at all.
    static bool isAvailable();

    void setImage(const QIcon& image) override;
    void setTitle(const QString& title) override;
    void popUpMenu(QMenu* menu) override;
    // The menu the desktop shows for the item (built by the owner).
    void setMenu(QMenu* menu);

private:
    QSystemTrayIcon* m_icon;
    QPointer<QMenu> m_menu;
};
