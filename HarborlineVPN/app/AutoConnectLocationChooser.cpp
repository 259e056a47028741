#include "AutoConnectLocationChooser.h"

#include <SettingsLocationViewController.h>

AutoConnectLocationChooser::AutoConnectLocationChooser(PreferencesEnvironment::LocationChosen chosen)
    : m_chosen(std::move(chosen)) {}

QDialog* AutoConnectLocationChooser::open(QWidget* pane, PreferencesEnvironment::LocationChosen chosen) {
    auto* delegate = new AutoConnectLocationChooser(std::move(chosen));
    SettingsLocationViewController* chooser = SettingsLocationViewController::present(pane, delegate);
    delegate->setParent(chooser);
    return chooser;
}

void AutoConnectLocationChooser::setAutoConnectLocation(const std::shared_ptr<KeelDataFetcherTypes::Server>& server) {
    if (m_chosen)
        m_chosen(server);
}
