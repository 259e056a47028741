#pragma once

#include "GeneralModel.h"
#include "PreferencesEnvironment.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
#include <QDialog>
class QLabel;
class QPushButton;
class QVBoxLayout;

// The General pane: a thin view over GeneralModel. Every control redraws
// from the stores after each change, so a refused change shows as it was.
class GeneralViewController : public QWidget {
    Q_OBJECT
public:
    explicit GeneralViewController(PreferencesEnvironment environment, QWidget* parent = nullptr);
    ~GeneralViewController() override;

    GeneralModel& model() { return *m_model; }

    // Controls by role, for the journeys.
    QCheckBox* startOnLaunchSwitch() const { return m_startOnLaunch; }
    QCheckBox* autoConnectSwitch() const { return m_autoConnect; }
    QComboBox* autoConnectOptions() const { return m_autoConnectOption; }
    QWidget* autoConnectOptionRow() const { return m_optionRow; }
    QWidget* autoConnectLocationRow() const { return m_locationRow; }
    QLabel* autoConnectLocationLabel() const { return m_locationName; }
    QCheckBox* preventSleepSwitch() const { return m_preventSleep; }
    QCheckBox* autoUpdateSwitch() const { return m_autoUpdate; }
    QComboBox* appearanceOptions() const { return m_appearance; }
    QLabel* languageLabel() const { return m_languageName; }
    QPushButton* changeLanguageButton() const { return m_changeLanguage; }
    QPushButton* changeLocationButton() const { return m_changeLocation; }
    QPushButton* clearButton() const { return m_clear; }
    // The open language or location sheet, if any.
    QDialog* sheet() const { return m_sheet; }

    void changeLanguageClicked();
    void changeLocationClicked();
    void setAutoConnectLocation(const std::shared_ptr<KeelDataFetcherTypes::Server>& server);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QCheckBox* addSwitch(const char* key, std::function<void(bool)> onClick);
    void refresh();

    PreferencesEnvironment m_environment;
    std::unique_ptr<GeneralModel> m_model;
    QVBoxLayout* m_layout = nullptr;
    QCheckBox* m_startOnLaunch = nullptr;
    QCheckBox* m_autoConnect = nullptr;
    QWidget* m_optionRow = nullptr;
    QComboBox* m_autoConnectOption = nullptr;
    QWidget* m_locationRow = nullptr;
    QLabel* m_locationName = nullptr;
    QPushButton* m_changeLocation = nullptr;
    QCheckBox* m_preventSleep = nullptr;
    QCheckBox* m_afterWake = nullptr;
    QCheckBox* m_onDrop = nullptr;
    QCheckBox* m_notifications = nullptr;
    QCheckBox* m_autoUpdate = nullptr;
    QComboBox* m_appearance = nullptr;
    QLabel* m_languageName = nullptr;
    QPushButton* m_changeLanguage = nullptr;
    QPushButton* m_clear = nullptr;
    QPointer<QDialog> m_sheet;
};
