#include "GeneralViewController.h"

#include "LanguagesController.h"

#include <L10n.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QWidget* row(QWidget* parent, const QString& title, QWidget* control, QLabel** titleLabel = nullptr) {
    auto* widget = new QWidget(parent);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(24, 0, 0, 0);
    auto* label = new QLabel(title, widget);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(control);
    if (titleLabel)
        *titleLabel = label;
    return widget;
}

} // namespace

GeneralViewController::GeneralViewController(PreferencesEnvironment environment, QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)) {
    m_model = std::make_unique<GeneralModel>(m_environment.preferences(), m_environment.appPreferences(),
                                             m_environment.eventTracker(), m_environment.keel(),
                                             m_environment.effects, m_environment.alerts,
                                             m_environment.centerOrDefault());
    m_model->setWindow(this);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(20, 16, 20, 16);
    m_layout->setSpacing(10);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    m_startOnLaunch = addSwitch("general.launch.title", [this](bool on) { m_model->setStartOnLaunch(on); });
    m_autoConnect = addSwitch("general.autoconnect.title", [this](bool on) { m_model->setAutoConnectAfterLaunch(on); });

    m_autoConnectOption = new QComboBox(content);
    m_autoConnectOption->addItems(GeneralModel::autoConnectOptionTitles());
    m_optionRow = row(content, L10n::text("general.autoconnect.via.title"), m_autoConnectOption);
    m_layout->addWidget(m_optionRow);
    connect(m_autoConnectOption, &QComboBox::activated, this,
            [this](int index) { m_model->setAutoConnectOptionIndex(index); });

    m_changeLocation = new QPushButton(L10n::text("general.autoconnect.location.change"), content);
    m_locationRow = row(content, QString(), m_changeLocation, &m_locationName);
    m_locationName->setTextFormat(Qt::PlainText);
    m_layout->addWidget(m_locationRow);
    connect(m_changeLocation, &QPushButton::clicked, this, &GeneralViewController::changeLocationClicked);

    m_preventSleep = addSwitch("general.keep.awake.title", [this](bool on) { m_model->setPreventSleep(on); });
    m_afterWake = addSwitch("general.reconnect.wake.title", [this](bool on) { m_model->setAutoConnectAfterWake(on); });
    m_onDrop = addSwitch("general.reconnect.drop.title",
                         [this](bool on) { m_model->setAutoReconnectOnConnectionDrop(on); });
    m_notifications = addSwitch("general.notifications.title", [this](bool on) { m_model->setShowNotifications(on); });
    m_autoUpdate = addSwitch("general.updates.title", [this](bool on) { m_model->setAutoUpdate(on); });

    m_appearance = new QComboBox(content);
    m_appearance->addItems(GeneralModel::appearanceTitles());
    auto* appearanceRow = row(content, L10n::text("general.appearance.title"), m_appearance);
    appearanceRow->layout()->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(appearanceRow);
    connect(m_appearance, &QComboBox::activated, this, [this](int index) { m_model->setAppearanceIndex(index); });

    m_changeLanguage = new QPushButton(L10n::text("general.language.change"), content);
    auto* languageRow = new QWidget(content);
    auto* languageLayout = new QHBoxLayout(languageRow);
    languageLayout->setContentsMargins(0, 0, 0, 0);
    languageLayout->addWidget(new QLabel(L10n::text("general.language.title"), languageRow));
    m_languageName = new QLabel(languageRow);
    m_languageName->setTextFormat(Qt::PlainText);
    languageLayout->addWidget(m_languageName);
    languageLayout->addStretch();
    languageLayout->addWidget(m_changeLanguage);
    m_layout->addWidget(languageRow);
    connect(m_changeLanguage, &QPushButton::clicked, this, &GeneralViewController::changeLanguageClicked);

    m_clear = new QPushButton(L10n::text("general.clear.button"), content);
    m_layout->addSpacing(8);
    m_layout->addWidget(m_clear, 0, Qt::AlignLeft);
    m_layout->addStretch();
    connect(m_clear, &QPushButton::clicked, this, [this] { m_model->clearPreferences(); });

    connect(m_model.get(), &GeneralModel::changed, this, &GeneralViewController::refresh);
    refresh();
}

GeneralViewController::~GeneralViewController() = default;

QCheckBox* GeneralViewController::addSwitch(const char* key, std::function<void(bool)> onClick) {
    auto* box = new QCheckBox(L10n::text(key), m_layout->parentWidget());
    box->setLayoutDirection(Qt::LeftToRight);
    m_layout->addWidget(box);
    // Toggled, not clicked: a screen reader turns a box without a click.
    // refresh() sets the boxes with their signals blocked.
    connect(box, &QCheckBox::toggled, this, [onClick = std::move(onClick)](bool on) { onClick(on); });
    return box;
}

void GeneralViewController::refresh() {
    const struct {
        QCheckBox* box;
        bool on;
    } switches[] = {
        {m_startOnLaunch, m_model->startOnLaunch()},
        {m_autoConnect, m_model->autoConnectAfterLaunch()},
        {m_preventSleep, m_model->preventSleep()},
        {m_afterWake, m_model->autoConnectAfterWake()},
        {m_onDrop, m_model->autoReconnectOnConnectionDrop()},
        {m_notifications, m_model->showNotifications()},
        {m_autoUpdate, m_model->autoUpdate()},
    };
    for (const auto& entry : switches) {
        const QSignalBlocker block(entry.box);
        entry.box->setChecked(entry.on);
    }
    {
        const QSignalBlocker block(m_autoConnectOption);
        m_autoConnectOption->setCurrentIndex(m_model->autoConnectOptionIndex());
    }
    {
        const QSignalBlocker block(m_appearance);
        m_appearance->setCurrentIndex(m_model->appearanceIndex());
    }
    const bool autoConnect = m_model->autoConnectAfterLaunch();
    m_optionRow->setVisible(autoConnect);
    m_locationRow->setVisible(autoConnect && m_model->autoConnectLocationOptionSelected());
    m_locationName->setText(m_model->autoConnectLocationName());
    m_languageName->setText(m_model->selectedLanguageName());
}

void GeneralViewController::changeLanguageClicked() {
    const QString previous = m_model->selectedLanguageName();
    auto* sheet = new QDialog(window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setWindowTitle(L10n::text("languages.title"));
    auto* picker = new LanguagesController(m_environment.appPreferences(), m_environment.shippedLanguages(), true, sheet);
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(picker);
    sheet->resize(360, 300);
    connect(picker, &LanguagesController::changed, sheet, [sheet] { sheet->done(1); });
    connect(picker, &LanguagesController::cancelled, sheet, [sheet] { sheet->done(0); });
    connect(sheet, &QDialog::finished, this, [this, previous](int result) {
        if (result == 1) {
            m_model->languageChanged(previous);
        }
    });
    m_sheet = sheet;
    sheet->open();
}

void GeneralViewController::changeLocationClicked() {
    if (!m_environment.openLocationChooser)
        return;
    const QPointer<GeneralViewController> pane(this);
    m_sheet = m_environment.openLocationChooser(this, [pane](const std::shared_ptr<KeelDataFetcherTypes::Server>& server) {
        if (pane)
            pane->setAutoConnectLocation(server);
    });
}

void GeneralViewController::setAutoConnectLocation(const std::shared_ptr<KeelDataFetcherTypes::Server>& server) {
    m_model->setAutoConnectLocation(server);
}

void GeneralViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void GeneralViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_model->leave();
}
