#include "PreferencesViewController.h"

#include "AdvancedPreferencesController.h"
#include "GeneralModel.h"
#include "GeneralViewController.h"
#include "LanguagesController.h"
#include "ProtocolsViewController.h"

#include <AssetCatalog.h>
#include <L10n.h>
#include <SupportButton.h>
#include <Theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The Languages tab: the picker in place; a change asks to restart.
class LanguagesPane : public QWidget {
public:
    LanguagesPane(const PreferencesEnvironment& environment, QWidget* parent) : QWidget(parent) {
        m_general = std::make_unique<GeneralModel>(environment.preferences(), environment.appPreferences(),
                                                   environment.eventTracker(), environment.keel(),
                                                   environment.effects, environment.alerts,
                                                   environment.centerOrDefault());
        m_general->setWindow(this);
        auto* picker = new LanguagesController(environment.appPreferences(), environment.shippedLanguages(), false, this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 8, 12, 8);
        layout->addWidget(picker);
        m_previous = m_general->selectedLanguageName();
        connect(picker, &LanguagesController::changed, this, [this] {
            m_general->languageChanged(m_previous);
            m_previous = m_general->selectedLanguageName();
        });
    }

private:
    std::unique_ptr<GeneralModel> m_general;
    QString m_previous;
};

} // namespace

PreferencesViewController::PreferencesViewController(PreferencesEnvironment environment, QWidget* parent)
    : QWidget(parent), m_environment(std::move(environment)) {
    // Turning the kill switch on goes on when its pane goes (a tab switch,
    // the window shown again): the panes made later follow it.
    if (!m_environment.killSwitchActivation)
        m_environment.killSwitchActivation = std::make_shared<KillSwitchActivation>();
    m_model = std::make_unique<PreferencesModel>(m_environment.preferences(), m_environment.appPreferences(),
                                                 m_environment.centerOrDefault());
    setObjectName(QStringLiteral("preferences"));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 4);
    bar->setSpacing(6);
    for (int tab = 0; tab < PreferencesModel::TabCount; ++tab) {
        auto* button = new SupportButton(L10n::text(PreferencesModel::titleKey(static_cast<PreferencesModel::Tab>(tab))), this);
        button->setRoundCorners(true);
        button->setRound(6);
        button->setMinimumHeight(30);
        m_buttons[tab] = button;
        bar->addWidget(button);
        connect(button, &SupportButton::clicked, this, [this, tab] { m_model->select(tab); });
    }
    m_protocolDot = new QLabel(m_buttons[PreferencesModel::Protocol]);
    m_protocolDot->setObjectName(QStringLiteral("protocolDot"));
    m_protocolDot->setFixedSize(8, 8);
    m_protocolDot->move(4, 4);
    colourProtocolDot();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    m_container = new QVBoxLayout;
    m_container->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_container, 1);

    connect(m_model.get(), &PreferencesModel::currentTabChanged, this, &PreferencesViewController::showPane);
    connect(m_model.get(), &PreferencesModel::protocolMarkChanged, m_protocolDot, &QLabel::setVisible);
    m_protocolDot->setVisible(m_model->protocolTabMarked());
}

PreferencesViewController::~PreferencesViewController() = default;

bool PreferencesViewController::protocolDotShown() const {
    return !m_protocolDot->isHidden();
}

void PreferencesViewController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    colourProtocolDot();
    if (m_pane)
        markButtons(PreferencesModel::Tab(m_pane->property("tab").toInt()));
}

void PreferencesViewController::colourProtocolDot() {
    m_protocolDot->setStyleSheet(QStringLiteral("border-radius: 4px; background: %1;")
                                     .arg(AssetCatalog::main().color(QStringLiteral("Error"), Theme::isDark()).name()));
}

void PreferencesViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The desktop's own show (a window mapped, restored) comes after the
    // pane was chosen: it changes nothing.
    if (!event->spontaneous())
        m_model->appear();
}

QWidget* PreferencesViewController::makePane(PreferencesModel::Tab tab) {
    switch (tab) {
    case PreferencesModel::General:
        return new GeneralViewController(m_environment, this);
    case PreferencesModel::Protocol:
        return new ProtocolsViewController(m_environment, this);
    case PreferencesModel::Advanced:
        return new AdvancedPreferencesController(m_environment, this);
    case PreferencesModel::Languages:
        return new LanguagesPane(m_environment, this);
    }
    return nullptr;
}

void PreferencesViewController::showPane(PreferencesModel::Tab tab) {
    if (m_pane && m_pane->property("tab").toInt() == tab) {
        markButtons(tab);
        return;
    }
    if (m_pane) {
        m_pane->hide();
        m_pane->deleteLater();
    }
    m_pane = makePane(tab);
    if (m_pane) {
        m_pane->setProperty("tab", static_cast<int>(tab));
        m_container->addWidget(m_pane);
        m_pane->show();
    }
    markButtons(tab);
}

void PreferencesViewController::markButtons(PreferencesModel::Tab selected) {
    const bool dark = Theme::isDark();
    const QColor selectedColour = AssetCatalog::main().color(QStringLiteral("ShellTabBarSelectedBackground"), dark);
    for (int tab = 0; tab < PreferencesModel::TabCount; ++tab) {
        SupportButton* button = m_buttons[tab];
        button->setSelectedColor(selectedColour);
        button->setCurrentColor(tab == selected ? selectedColour : QColor(Qt::transparent));
        QPalette buttonPalette = button->palette();
        buttonPalette.setColor(QPalette::ButtonText,
                               tab == selected
                                   ? AssetCatalog::main().color(QStringLiteral("ShellTabBarSelectedTitle"), dark)
                                   : AssetCatalog::main().color(QStringLiteral("TabText"), dark));
        button->setPalette(buttonPalette);
        button->setChecked(tab == selected);
        button->update();
    }
}
