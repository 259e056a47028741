#include "StatusMenu.h"

#include <BrandMark.h>

#include <QMenu>

StatusMenu::StatusMenu(StatusItem* item, StatusMenuModel::Environment environment, QObject* parent)
    : QObject(parent), m_item(item), m_model(new StatusMenuModel(std::move(environment), this)) {
    if (!m_item)
        return;
    m_item->setImage(image(m_model->imageName()));
    m_item->setTitle(QStringLiteral("HarborlineVPN"));
    connect(m_item, &StatusItem::clicked, this, &StatusMenu::clicked);
    connect(m_model, &StatusMenuModel::imageChanged, this, [this] {
        if (m_item)
            m_item->setImage(image(m_model->imageName()));
    });
}

StatusMenu::~StatusMenu() {
    if (m_item)
        m_item->popUpMenu(nullptr);
    delete m_menu;
}

QIcon StatusMenu::image(const QString& name) {
    // The product's mark, its shield in the state's colour: green connected,
    // amber connecting, grey otherwise.
    QColor fill(QStringLiteral("#6E6A80"));
    if (name == QLatin1String("StatusMenuConnected"))
        fill = QColor(QStringLiteral("#1F9D5C"));
    else if (name == QLatin1String("StatusMenuConnecting"))
        fill = QColor(QStringLiteral("#E08A00"));
    return BrandMark::icon(fill);
}

void StatusMenu::clicked(StatusItem::Click click) {
    if (click != StatusItem::Click::Left || !m_item)
        return;
    // Rebuilt at each click: the connect title follows the status now.
    if (m_menu) {
        m_item->popUpMenu(nullptr);
        m_menu->deleteLater();
    }
    m_menu = new QMenu;
    addEntries(m_menu, m_model->menu());
    m_item->popUpMenu(m_menu);
}

void StatusMenu::addEntries(QMenu* menu, const QList<StatusMenuModel::Entry>& entries) {
    for (const StatusMenuModel::Entry& entry : entries) {
        if (entry.separator) {
            menu->addSeparator();
            continue;
        }
        if (!entry.submenu.isEmpty()) {
            addEntries(menu->addMenu(entry.title), entry.submenu);
            continue;
        }
        QAction* action = menu->addAction(entry.title);
        if (!entry.shortcut.isEmpty())
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + entry.shortcut.toUpper()));
        if (entry.action) {
            const StatusMenuModel::Action what = *entry.action;
            // Queued: the menu closes before the action opens windows or alerts.
            connect(action, &QAction::triggered, m_model, [model = QPointer(m_model), what] {
                QMetaObject::invokeMethod(
                    model, [model, what] { if (model) model->trigger(what); }, Qt::QueuedConnection);
            });
        }
    }
}
