#pragma once

#include "AdvancedPreferencesModel.h"
#include "PreferencesEnvironment.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// The Advanced pane: a thin view over AdvancedPreferencesModel. While the
// helper tool is checked, installed or asked to release the filter the kill
// switch waits (disabled) and the status line shows the progress.
class AdvancedPreferencesController : public QWidget {
    Q_OBJECT
public:
    explicit AdvancedPreferencesController(PreferencesEnvironment environment, QWidget* parent = nullptr);
    ~AdvancedPreferencesController() override;

    AdvancedPreferencesModel& model() { return *m_model; }
    QCheckBox* pingSwitch() const { return m_ping; }
    QCheckBox* killSwitch() const { return m_killSwitch; }
    QCheckBox* personaliseSwitch() const { return m_personalise; }
    QLabel* helperStatusLabel() const { return m_status; }
    QPushButton* clearButton() const { return m_clear; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    std::unique_ptr<AdvancedPreferencesModel> m_model;
    QCheckBox* m_ping;
    QCheckBox* m_killSwitch;
    QLabel* m_status;
    QCheckBox* m_personalise;
    QPushButton* m_clear;
};
