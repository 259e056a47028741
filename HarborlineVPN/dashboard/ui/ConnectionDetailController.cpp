#include "ConnectionDetailController.h"

#include <AddonDialog.h>
#include <AssetCatalog.h>
#include <L10n.h>
#include <PlainTextLabel.h>
#include <ServiceWebHosts.h>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


QLabel* detailLabel(QWidget* parent, const char* name, int pixelSize, bool bold) {
    return PlainTextLabel::make(parent, name, {pixelSize, bold});
}

QPushButton* linkButton(QWidget* parent, const char* name, const char* key) {
    auto* button = new QPushButton(L10n::text(key), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(11);
    font.setBold(true);
    button->setFont(font);
    return button;
}

// Link buttons read in the link colour of the appearance now.
void colourLink(QPushButton* button) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QApplication::palette().color(QPalette::Link));
    button->setPalette(palette);
}

void colour(QLabel* label, bool on) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     AssetCatalog::main().color(on ? QStringLiteral("StatusOnText") : QStringLiteral("StatusOffText")));
    label->setPalette(palette);
}

} // namespace

ConnectionDetailController::ConnectionDetailController(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), m_dependencies(std::move(dependencies)) {
    setObjectName(QStringLiteral("connectionDetail"));
    setAutoFillBackground(true);
    m_model = new ConnectionDetailModel(m_dependencies.model, this);

    auto* title = detailLabel(this, "lblConnectionDetails", 13, true);
    title->setText(L10n::text("connection.details.title"));
    m_close = linkButton(this, "buttonArrow", "connection.details.close");
    auto* header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(m_close);

    m_location = new ConnectionLocationController(m_dependencies.location, this);

    auto traffic = [this](const char* key, const char* name) {
        auto* caption = detailLabel(this, "", 11, false);
        caption->setText(L10n::text(key));
        auto* value = detailLabel(this, name, 15, true);
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(caption);
        column->addWidget(value);
        return std::pair{column, value};
    };
    auto [received, dataIn] = traffic("connection.details.download", "dataIn");
    auto [sent, dataOut] = traffic("connection.details.upload", "dataOut");
    m_dataIn = dataIn;
    m_dataOut = dataOut;
    auto* trafficRow = new QHBoxLayout;
    trafficRow->addLayout(received, 1);
    trafficRow->addLayout(sent, 1);

    auto* attributes = new QGridLayout;
    attributes->setHorizontalSpacing(12);
    attributes->setVerticalSpacing(2);
    int slot = 0;
    auto attribute = [&](const char* key, const char* name) {
        auto* caption = detailLabel(this, "", 11, false);
        caption->setText(L10n::text(key));
        auto* value = detailLabel(this, name, 11, true);
        const int row = slot / 2;
        const int column = (slot % 2) * 2;
        attributes->addWidget(caption, row, column);
        attributes->addWidget(value, row, column + 1);
        ++slot;
        return value;
    };
    m_protocol = attribute("connection.details.protocol", "dialedProtocol");
    m_killSwitch = attribute("connection.details.kill.switch", "iksStatus");
    m_p2p = attribute("connection.details.p2p", "p2pStatus");
    m_quantum = attribute("connection.details.quantum", "quantumResistantStatus");
    m_obfuscation = attribute("connection.details.obfuscation", "obfuscationStatus");
    m_ipType = attribute("connection.details.ip.type", "ipType");
    attributes->setColumnStretch(1, 1);
    attributes->setColumnStretch(3, 1);

    auto* portCaption = detailLabel(this, "", 11, false);
    portCaption->setText(L10n::text("connection.details.port.forwarding"));
    m_portForwarding = detailLabel(this, "portForwardingStatus", 11, true);
    m_portForwarding->setWordWrap(true);
    m_retry = linkButton(this, "retryButton", "connection.details.retry");
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(portCaption);
    portRow->addWidget(m_portForwarding, 1);
    portRow->addWidget(m_retry);

    m_changeProtocol = linkButton(this, "connectionProtocolBtn", "connection.details.change.protocol");
    m_buyDedicated = linkButton(this, "buyDedicatedIp", "connection.details.buy.dedicated.ip");
    m_buyPortForwarding = linkButton(this, "buyPortForwarding", "connection.details.buy.port.forwarding");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_changeProtocol);
    buttons->addStretch(1);
    buttons->addWidget(m_buyDedicated);
    buttons->addWidget(m_buyPortForwarding);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(6);
    layout->addLayout(header);
    layout->addWidget(m_location);
    layout->addLayout(trafficRow);
    layout->addLayout(attributes);
    layout->addLayout(portRow);
    layout->addLayout(buttons);
    // A taller card keeps its rows together at the top.
    layout->addStretch(1);
    applyTheme();

    connect(m_model, &ConnectionDetailModel::trafficChanged, this, [this] { showTraffic(); });
    connect(m_model, &ConnectionDetailModel::attributesChanged, this, [this] { showAttributes(); });
    connect(m_model, &ConnectionDetailModel::portForwardingChanged, this, [this] { showPortForwarding(); });
    connect(m_close, &QPushButton::clicked, this, &ConnectionDetailController::closeRequested);
    connect(m_retry, &QPushButton::clicked, this, [this] { m_model->retry(); });
    connect(m_changeProtocol, &QPushButton::clicked, this, [this] { m_model->showPreferencesScreen(); });
    connect(m_buyDedicated, &QPushButton::clicked, this, [this] {
        if (const std::optional<QUrl> page = m_model->buyDedicatedIp())
            openAddonSheet(ConnectionDetailModel::Addon::DedicatedIp, *page);
    });
    connect(m_buyPortForwarding, &QPushButton::clicked, this, [this] {
        if (const std::optional<QUrl> page = m_model->buyPortForwarding())
            openAddonSheet(ConnectionDetailModel::Addon::PortForwarding, *page);
    });
    showTraffic();
    showAttributes();
    showPortForwarding();
}

void ConnectionDetailController::applyTheme() {
    for (QPushButton* link : {m_retry, m_close, m_buyDedicated, m_buyPortForwarding, m_changeProtocol})
        colourLink(link);
    const ConnectionDetailModel::Attributes& attributes = m_model->attributes();
    colour(m_killSwitch, attributes.iksOn);
    colour(m_p2p, attributes.p2pOn);
}

void ConnectionDetailController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_changeProtocol)
        applyTheme();
}

void ConnectionDetailController::viewDidLoad() {
    m_model->viewDidLoad();
}

void ConnectionDetailController::showTraffic() {
    m_dataIn->setText(m_model->dataIn() + QLatin1Char(' ') + m_model->dataInUnit());
    m_dataOut->setText(m_model->dataOut() + QLatin1Char(' ') + m_model->dataOutUnit());
}

void ConnectionDetailController::showAttributes() {
    const ConnectionDetailModel::Attributes& attributes = m_model->attributes();
    m_protocol->setText(attributes.dialedProtocol);
    m_killSwitch->setText(attributes.iksStatus);
    colour(m_killSwitch, attributes.iksOn);
    m_p2p->setText(attributes.p2pStatus);
    colour(m_p2p, attributes.p2pOn);
    m_quantum->setText(attributes.quantumResistantStatus);
    m_obfuscation->setText(attributes.obfuscationStatus);
    m_ipType->setText(attributes.ipType);
}

void ConnectionDetailController::showPortForwarding() {
    const bool loading = m_model->loadingPortForwardingStatus();
    const bool failed =
        m_model->portForwardingStatus() == L10n::text("connection.details.port.forwarding.failed.to.load");
    m_portForwarding->setText(loading
                                  ? QStringLiteral("…")
                                  : (m_model->portForwardingStatusUpdated() ? m_model->portForwardingStatus()
                                                                            : QStringLiteral("—")));
    m_retry->setVisible(!loading && (failed || !m_model->portForwardingStatusUpdated()));
}

void ConnectionDetailController::openAddonSheet(ConnectionDetailModel::Addon addon, const QUrl& url) {
    QPointer<ConnectionDetailController> self(this);
    auto ended = [self, addon](int code) {
        if (self)
            self->m_model->addonSheetEnded(addon, code);
    };
    if (m_dependencies.addonSheet) {
        m_dependencies.addonSheet(url, this, std::move(ended));
        return;
    }
    if (!window())
        return;
    AddonDialog::beginSheet(url, this, ServiceWebHosts::policy(), std::move(ended));
}
