#include "ConnectionLocationController.h"

#include <L10n.h>
#include <PlainTextLabel.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* stripLabel(QWidget* parent, const char* name, int pixelSize, bool bold) {
    return PlainTextLabel::make(parent, name, {pixelSize, bold});
}

} // namespace

ConnectionLocationController::ConnectionLocationController(
    ConnectionLocationPanelModel::Dependencies dependencies, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("connectionLocation"));
    m_model = new ConnectionLocationPanelModel(std::move(dependencies), this);
    m_model->setOnScreen(false);
    m_header = new LocationHeaderView({QSize(28, 21), 14, true, "locationImageView", "locationName", true}, this);
    m_recommended = stripLabel(this, "labelRecommended", 11, false);
    m_recommended->setText(L10n::text("connection.location.recommended"));
    m_ip = stripLabel(this, "locationIp", 11, false);
    m_time = stripLabel(this, "locationConnectedTime", 11, true);

    // The line below starts under the name, clear of the flag.
    auto* below = new QHBoxLayout;
    below->setContentsMargins(m_header->flagLabel()->width() + m_header->layout()->spacing(), 0, 0, 0);
    below->setSpacing(8);
    below->addWidget(m_recommended);
    below->addWidget(m_ip);
    below->addWidget(m_time);
    below->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addLayout(below);
    connect(m_model, &ConnectionLocationPanelModel::changed, this, [this] { showModel(); });
    showModel();
}

void ConnectionLocationController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_model->setOnScreen(true);
    m_model->appear();
}

void ConnectionLocationController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_model->setOnScreen(false);
}

void ConnectionLocationController::showModel() {
    using Layout = ConnectionLocationPanelModel::Layout;
    const auto& location = m_model->location();
    m_header->setLocation(m_model->loadingLocation() ? L10n::text("connection.location.loading")
                                                     : m_model->locationName(),
                          location ? location->code : QString());
    const Layout layout = m_model->layout();
    m_recommended->setVisible(layout == Layout::Recommended);
    m_ip->setVisible(layout == Layout::Connected);
    m_time->setVisible(layout == Layout::Connected);
    m_ip->setText(m_model->ip().value_or(QString()));
    m_time->setText(m_model->connectedTime().value_or(QString()));
}
