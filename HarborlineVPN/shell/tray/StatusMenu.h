#pragma once

#include "StatusMenuModel.h"

#include <StatusItem.h>

#include <QMenu>
#include <QPointer>

#include <memory>



// The status item and its menu: the image follows the model, a left click
// builds the menu afresh and opens it from the item; a right click opens
// nothing.
class StatusMenu : public QObject {
    Q_OBJECT

public:
    StatusMenu(StatusItem* item, StatusMenuModel::Environment environment, QObject* parent = nullptr);
    ~StatusMenu() override;

    StatusMenuModel& model() { return *m_model; }
    // The menu that is open (or was opened last); null before the first click.
    QMenu* currentMenu() const { return m_menu; }

    // The image drawn for an image name of the model.
    static QIcon image(const QString& name);

private:
    void clicked(StatusItem::Click click);
    void addEntries(QMenu* menu, const QList<StatusMenuModel::Entry>& entries);

    QPointer<StatusItem> m_item;
    StatusMenuModel* m_model;
    QPointer<QMenu> m_menu;
};
