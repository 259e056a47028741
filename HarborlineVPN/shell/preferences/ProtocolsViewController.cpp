#include "ProtocolsViewController.h"

#include "ProtocolPopUpButton.h"

#include <AlertEnvironment.h>
#include <ExtensionManager.h>
#include <L10n.h>
#include <ProtocolsAlertViewController.h>
#include <WrappingCheckBox.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

ProtocolsViewController::ProtocolsViewController(PreferencesEnvironment environment, QWidget* parent)
    : QWidget(parent), m_automatic(new QRadioButton(L10n::text("protocol.automatic.title"), this)),
      m_manual(new QRadioButton(L10n::text("protocol.manual.title"), this)), m_manualRows(new QWidget(this)),
      m_popupTitle(new QLabel(L10n::text("protocol.manual.protocol.title"), m_manualRows)),
      m_popup(new ProtocolPopUpButton(m_manualRows)),
      m_fallback(new WrappingCheckBox(L10n::text("protocol.fallback.title"), this)),
      m_extensionRow(new QWidget(this)), m_extensionMessage(new QLabel(m_extensionRow)),
      m_extensionButton(new QPushButton(m_extensionRow)) {
    ProtocolsPaneModel::Environment pane;
    pane.activateExtensions = environment.activateExtensions
                                  ? environment.activateExtensions
                                  : std::function<void()>([] { ExtensionManager::shared()->activate(); });
    pane.restart = environment.restart;
    pane.showInstallationSteps = [this](ProtocolAlertConfig config) {
        ProtocolsAlertViewController::present(std::move(config), window());
    };
    pane.openUrl = [](const QUrl& url) { AlertEnvironment::shared().open(url); };
    ProtocolsModel model(environment.preferences(), environment.appPreferences(), environment.keel(),
                         environment.eventTracker(), environment.alerts);
    m_model = std::make_unique<ProtocolsPaneModel>(std::move(model), std::move(pane), environment.centerOrDefault());
    m_model->setWindow(this);

    auto* group = new QButtonGroup(this);
    group->addButton(m_automatic);
    group->addButton(m_manual);
    auto* explanation = new QLabel(L10n::text("protocol.automatic.message"), this);
    explanation->setWordWrap(true);
    explanation->setObjectName(QStringLiteral("secondaryText"));

    m_popup->addItems(ProtocolsPaneModel::protocolsList());
    auto* popupLayout = new QHBoxLayout(m_manualRows);
    popupLayout->setContentsMargins(24, 0, 0, 0);
    popupLayout->addWidget(m_popupTitle);
    popupLayout->addStretch();
    popupLayout->addWidget(m_popup);

    m_extensionMessage->setWordWrap(true);
    m_extensionMessage->setTextFormat(Qt::PlainText);
    auto* extensionLayout = new QVBoxLayout(m_extensionRow);
    extensionLayout->setContentsMargins(24, 0, 0, 0);
    extensionLayout->addWidget(m_extensionMessage);
    extensionLayout->addWidget(m_extensionButton, 0, Qt::AlignLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(m_automatic);
    layout->addWidget(explanation);
    layout->addWidget(m_manual);
    layout->addWidget(m_manualRows);
    layout->addWidget(m_extensionRow);
    layout->addWidget(m_fallback);
    layout->addStretch();

    // Toggled, not clicked: a screen reader turns a radio without a click.
    // refresh() sets them with their signals blocked; a click on the chosen
    // radio toggles nothing, and the model would ignore it anyway.
    connect(m_automatic, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_model->chooseAutomatic();
        refresh();
    });
    connect(m_manual, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_model->chooseManual();
        refresh();
    });
    connect(m_popup, &QComboBox::activated, this, [this](int row) {
        m_model->chooseProtocol(row);
        refresh();
    });
    connect(m_fallback, &QCheckBox::toggled, this, [this](bool on) { m_model->setConnectToFallback(on); });
    connect(m_extensionButton, &QPushButton::clicked, this, [this] { m_model->extensionButtonClicked(); });
    connect(m_model.get(), &ProtocolsPaneModel::changed, this, &ProtocolsViewController::refresh);
    refresh();
}

ProtocolsViewController::~ProtocolsViewController() = default;

void ProtocolsViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void ProtocolsViewController::refresh() {
    const bool automatic = m_model->automaticProtocol();
    const bool awaiting = m_model->awaitingAnswer();
    {
        const QSignalBlocker blockAutomatic(m_automatic);
        const QSignalBlocker blockManual(m_manual);
        m_automatic->setChecked(automatic);
        m_manual->setChecked(!automatic);
    }
    // A click on the chosen radio changes nothing (the model ignores it);
    // neither is clickable while a question is open.
    m_automatic->setEnabled(!awaiting);
    m_manual->setEnabled(!awaiting);
    m_manualRows->setEnabled(m_model->manualRowsEnabled());
    {
        const QSignalBlocker block(m_popup);
        const int index = m_model->popupIndex();
        if (index >= 0) {
            m_popup->setEditable(false);
            m_popup->setCurrentIndex(index);
        } else {
            // A stored choice the list does not offer still shows its title.
            m_popup->setEditable(true);
            m_popup->setCurrentIndex(-1);
            m_popup->setEditText(m_model->popupTitle());
        }
    }
    {
        const QSignalBlocker block(m_fallback);
        m_fallback->setChecked(m_model->connectToFallback());
    }
    m_fallback->setVisible(!automatic);
    m_extensionRow->setVisible(m_model->extensionRowVisible());
    m_extensionMessage->setText(m_model->systemExtensionMessage());
    m_extensionButton->setText(m_model->systemExtensionButtonTitle());
}
