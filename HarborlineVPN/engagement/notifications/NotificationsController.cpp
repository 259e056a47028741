#include "NotificationsController.h"

#include "NotificationCenterService.h"

#include <BackButton.h>
#include <L10n.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

NotificationsController::NotificationsController(QWidget* parent)
    : NotificationsController(NotificationsScreenModel::Environment{}, parent) {}

NotificationsController::NotificationsController(NotificationsScreenModel::Environment environment, QWidget* parent)
    : QWidget(parent), m_model(new NotificationsScreenModel(std::move(environment), this)) {
    setObjectName(QStringLiteral("notificationsController"));
    m_back = new BackButton(L10n::text("notifications.back"), this);
    m_back->setObjectName(QStringLiteral("notificationsBack"));
    m_title = new QLabel(L10n::text("notifications.title"), this);
    m_title->setObjectName(QStringLiteral("notificationsTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_ncView = new QWidget(this);
    m_ncView->setObjectName(QStringLiteral("ncView"));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 8, 12, 0);
    header->addWidget(m_back);
    header->addWidget(m_title, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(header);
    layout->addWidget(m_ncView, 1);

    connect(m_back, &QPushButton::clicked, this, &NotificationsController::backRequested);
    connect(m_model, &NotificationsScreenModel::listChanged, this, [this] { showList(); });
}

void NotificationsController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window system showing it again (a minimised window restored) is
    // no new visit: the list is already in place and nothing is counted.
    if (event->spontaneous())
        return;
    showList();
    m_model->appear();
}

void NotificationsController::showList() {
    if (const std::shared_ptr<INCManager> manager = NotificationCenterService::sharedManager())
        manager->show(m_ncView);
}
