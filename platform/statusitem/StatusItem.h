#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

class QMenu;

// The application's item in the desktop's status area (the system tray):
// an image, a title, and clicks. The owner decides what a click does; a
// menu is handed over each time it should open, so that it can be built
// afresh for the moment.
class StatusItem : public QObject {
    Q_OBJECT

public:
    enum class Click { Left, Right };

    using QObject::QObject;

    virtual void setImage(const QIcon& image) = 0;
    virtual void setTitle(const QString& title) = 0;
    // Makes `menu` the item's menu and opens it from the item. The caller
    // keeps ownership; the item forgets the menu when it is destroyed.
    virtual void popUpMenu(QMenu* menu) = 0;

signals:
    void clicked(StatusItem::Click click);
};
