#include "AdvancedPreferencesController.h"

#include <AssetCatalog.h>
#include <L10n.h>

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

AdvancedPreferencesController::AdvancedPreferencesController(PreferencesEnvironment environment, QWidget* parent)
    : QWidget(parent), m_ping(new QCheckBox(L10n::text("advanced.ping.title"), this)),
      m_killSwitch(new QCheckBox(L10n::text("advanced.iks.title"), this)), m_status(new QLabel(this)),
      m_personalise(new QCheckBox(L10n::text("advanced.personalise.title"), this)),
      m_clear(new QPushButton(L10n::text("general.clear.button"), this)) {
    m_model = std::make_unique<AdvancedPreferencesModel>(
        environment.preferences(), environment.eventTracker(), environment.keel(), environment.firewallOrShared(),
        environment.killSwitchActivation, environment.alerts, environment.centerOrDefault(), environment.clockOrDefault());
    m_model->setWindow(this);

    auto* iksMessage = new QLabel(L10n::text("advanced.iks.message"), this);
    iksMessage->setWordWrap(true);
    m_status->setContentsMargins(24, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(m_ping);
    layout->addWidget(m_killSwitch);
    layout->addWidget(iksMessage);
    layout->addWidget(m_status);
    layout->addWidget(m_personalise);
    layout->addSpacing(8);
    layout->addWidget(m_clear, 0, Qt::AlignLeft);
    layout->addStretch();

    // Toggled, not clicked: a screen reader turns a box without a click.
    // refresh() sets the boxes with their signals blocked.
    connect(m_ping, &QCheckBox::toggled, this, [this](bool on) { m_model->setEnablePing(on); });
    connect(m_personalise, &QCheckBox::toggled, this, [this](bool on) { m_model->setPersonaliseServer(on); });
    connect(m_killSwitch, &QCheckBox::toggled, this, [this](bool on) { m_model->setKillSwitch(on); });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_model->clearPreferences(); });
    connect(m_model.get(), &AdvancedPreferencesModel::changed, this, &AdvancedPreferencesController::refresh);
    refresh();
}

AdvancedPreferencesController::~AdvancedPreferencesController() = default;

void AdvancedPreferencesController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The status line's colour is the appearance's.
    if (event->type() == QEvent::PaletteChange && m_model)
        refresh();
}

void AdvancedPreferencesController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void AdvancedPreferencesController::refresh() {
    const struct {
        QCheckBox* box;
        bool on;
    } switches[] = {{m_ping, m_model->enablePing()},
                    {m_killSwitch, m_model->enableIKS()},
                    {m_personalise, m_model->personaliseServer()}};
    for (const auto& entry : switches) {
        const QSignalBlocker block(entry.box);
        entry.box->setChecked(entry.on);
    }
    m_killSwitch->setEnabled(!m_model->killSwitchBusy());

    QString text;
    QColor colour = palette().color(QPalette::WindowText);
    if (m_model->killSwitchBusy()) {
        text = m_model->installProgress();
    } else if (m_model->helperStatus() == AdvancedPreferencesModel::HelperStatus::Installed) {
        text = L10n::text("helpertool.installed");
        colour = AssetCatalog::main().color(QStringLiteral("HelperInstalledText"));
    } else if (m_model->helperStatus() == AdvancedPreferencesModel::HelperStatus::NotInstalled) {
        text = L10n::text("helpertool.not.installed");
        colour = AssetCatalog::main().color(QStringLiteral("HelperNotInstalledText"));
    }
    QPalette statusPalette = m_status->palette();
    statusPalette.setColor(QPalette::WindowText, colour);
    m_status->setPalette(statusPalette);
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}
