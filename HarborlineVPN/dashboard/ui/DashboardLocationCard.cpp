#include "DashboardLocationCard.h"

#include <FlagImages.h>
#include <L10n.h>
#include <ServerValueTransformers.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DashboardLocationCard::DashboardLocationCard(const QString& headingKey, QWidget* parent) : QWidget(parent) {
    auto* heading = new QLabel(L10n::text(headingKey), this);
    QFont small = heading->font();
    small.setPixelSize(11);
    heading->setFont(small);
    m_flag = new QLabel(this);
    m_flag->setFixedSize(28, 21);
    m_name = new QLabel(this);
    m_name->setTextFormat(Qt::PlainText);
    m_button = new QPushButton(L10n::text("vpn.connect"), this);
    m_button->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(m_flag);
    row->addWidget(m_name, 1);
    row->addWidget(m_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(row);
    connect(m_button, &QPushButton::clicked, this, &DashboardLocationCard::clicked);
}

void DashboardLocationCard::setServer(const ServerPtr& server) {
    m_button->setEnabled(server != nullptr);
    if (!server) {
        m_name->clear();
        m_flag->clear();
        m_button->setAccessibleName(QString());
        return;
    }
    const QVariant name = ServerValueTransformers::serverName(QVariant::fromValue(server));
    m_name->setText(name.isValid() ? name.toString() : server->name);
    // Told apart from the dashboard's own connect button by where it goes.
    m_button->setAccessibleName(L10n::format("dashboard.card.connect.to", {m_name->text()}));
    m_flag->setPixmap(FlagImages::shared().framedFlag(server->code, m_flag->size(), devicePixelRatioF()));
}
