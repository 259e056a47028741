#pragma once

#include "PreferencesEnvironment.h"
#include "PreferencesModel.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class SupportButton;

// The preferences: four tab buttons (General, Protocol, Advanced,
// Languages) over one pane at a time; switching tabs releases the previous
// pane. The Protocol button carries a dot while a VPN system extension is
// not ready. Shown as the main window's preferences page and in the
// preferences window.
class PreferencesViewController : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesViewController(PreferencesEnvironment environment, QWidget* parent = nullptr);
    ~PreferencesViewController() override;

    PreferencesModel& model() { return *m_model; }
    SupportButton* tabButton(PreferencesModel::Tab tab) const { return m_buttons[tab]; }
    QWidget* pane() const { return m_pane; }
    bool protocolDotShown() const;

protected:
    void showEvent(QShowEvent* event) override;
    // A change of appearance redraws the tab buttons and the protocol
    // tab's mark in its colours.
    void changeEvent(QEvent* event) override;

private:
    void showPane(PreferencesModel::Tab tab);
    void markButtons(PreferencesModel::Tab tab);
    void colourProtocolDot();
    QWidget* makePane(PreferencesModel::Tab tab);

    PreferencesEnvironment m_environment;
    std::unique_ptr<PreferencesModel> m_model;
    SupportButton* m_buttons[PreferencesModel::TabCount] = {};
    QLabel* m_protocolDot = nullptr;
    QVBoxLayout* m_container = nullptr;
    QPointer<QWidget> m_pane;
};
