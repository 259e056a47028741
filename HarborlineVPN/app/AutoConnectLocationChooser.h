#pragma once

#include <PreferencesEnvironment.h>
#include <SettingsLocationModel.h>

#include <QObject>

class QDialog;
class QWidget;

// The General pane's chooser of the auto-connect location: the location
// list's chooser, handed to the pane by the program (the shell links no
// location screen). The picked location goes to the pane's callback.
class AutoConnectLocationChooser : public QObject, public SettingsLocationSelectionDelegate {
    Q_OBJECT
public:
    // Opens the chooser window-modal over `pane`; it deletes itself (and
    // this go-between) when it closes.
    static QDialog* open(QWidget* pane, PreferencesEnvironment::LocationChosen chosen);

    void setAutoConnectLocation(const std::shared_ptr<KeelDataFetcherTypes::Server>& server) override;

private:
    explicit AutoConnectLocationChooser(PreferencesEnvironment::LocationChosen chosen);

    PreferencesEnvironment::LocationChosen m_chosen;
};
