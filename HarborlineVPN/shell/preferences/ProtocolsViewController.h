#pragma once

#include "PreferencesEnvironment.h"
#include "ProtocolsPaneModel.h"

#include <QWidget>

class QCheckBox;
class ProtocolPopUpButton;
class QLabel;
class QPushButton;
class QRadioButton;

// The Protocol pane: a thin view over ProtocolsPaneModel. The radio pair,
// pop-up, fall-back switch and extension row redraw from the stores after
// every click and answer.
class ProtocolsViewController : public QWidget {
    Q_OBJECT
public:
    explicit ProtocolsViewController(PreferencesEnvironment environment, QWidget* parent = nullptr);
    ~ProtocolsViewController() override;

    ProtocolsPaneModel& model() { return *m_model; }

    QRadioButton* automaticButton() const { return m_automatic; }
    QRadioButton* manualButton() const { return m_manual; }
    ProtocolPopUpButton* protocolPopup() const { return m_popup; }
    QCheckBox* fallbackSwitch() const { return m_fallback; }
    QWidget* extensionRow() const { return m_extensionRow; }
    QLabel* extensionMessage() const { return m_extensionMessage; }
    QPushButton* extensionButton() const { return m_extensionButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    std::unique_ptr<ProtocolsPaneModel> m_model;
    QRadioButton* m_automatic;
    QRadioButton* m_manual;
    QWidget* m_manualRows;
    QLabel* m_popupTitle;
    ProtocolPopUpButton* m_popup;
    QCheckBox* m_fallback;
    QWidget* m_extensionRow;
    QLabel* m_extensionMessage;
    QPushButton* m_extensionButton;
};
