#include "DedicatedViewController.h"

#include "FlagImages.h"

#include <AccountCheck.h>
#include <BackButton.h>
#include <AppMainTab.h>
#include <L10n.h>
#include <ServerValueTransformers.h>
#include <ShellNavigation.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DedicatedViewController::DedicatedViewController(QWidget* parent)
    : DedicatedViewController(parent, Dependencies{}) {}

DedicatedViewController::DedicatedViewController(QWidget* parent, Dependencies dependencies)
    : QWidget(parent), m_dependencies(std::move(dependencies)) {
    setObjectName(QStringLiteral("dedicatedViewController"));
    m_model = new CountriesModel(m_dependencies.model, this);
    m_back = new BackButton(L10n::text("locations.back"), this);
    auto* heading = new QLabel(L10n::text("dedicated.title"), this);
    m_flag = new QLabel(this);
    m_flag->setFixedSize(32, 24);
    m_title = new QLabel(L10n::text("dedicated.none"), this);
    m_title->setTextFormat(Qt::PlainText);
    m_card = new QPushButton(L10n::text("dedicated.connect"), this);
    m_card->setObjectName(QStringLiteral("dedicatedCard"));
    m_card->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(m_back);
    top->addWidget(heading, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_flag);
    row->addWidget(m_title, 1);
    row->addWidget(m_card);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(m_card, &QPushButton::clicked, this, [this] { click(); });
    connect(m_back, &QPushButton::clicked, this, [this] { popVC(); });
}

void DedicatedViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void DedicatedViewController::refresh() {
    const CountriesModel::ServerList rows = m_model->dedicatedIPServer();
    if (rows.isEmpty())
        return;
    m_server = rows.front();
    m_flag->setPixmap(FlagImages::shared().framedFlag(m_server->code, m_flag->size(), devicePixelRatioF()));
    m_title->setText(ServerValueTransformers::serverName(QVariant::fromValue(m_server)).toString());
    m_card->setEnabled(true);
}

void DedicatedViewController::click() {
    if (!m_server)
        return;
    const bool allowed = m_dependencies.checkUserCanConnect ? m_dependencies.checkUserCanConnect()
                                                            : AccountCheck(m_dependencies.alerts).checkUserCanConnect();
    if (!allowed)
        return;
    DedicatedConnectFlow::Dependencies flow;
    flow.model = m_model;
    flow.alerts = m_dependencies.alerts;
    flow.killSession = m_dependencies.killSession;
    flow.user = m_dependencies.model.user;
    DedicatedConnectFlow(std::move(flow)).connect(m_server);
}

void DedicatedViewController::popVC() {
    ShellNavigation::show(AppMainTab::Dashboard,
                          m_dependencies.model.center ? *m_dependencies.model.center : NotificationCenter::defaultCenter());
}
