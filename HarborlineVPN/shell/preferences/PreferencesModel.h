#pragma once

#include <AppPreferences.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>

#include <QObject>

#include <optional>

// The preferences' tabs: which pane shows, where they open, and whether the
// Protocol tab carries the mark of a VPN system extension that is not ready.
// Main thread.
class PreferencesModel : public QObject {
    Q_OBJECT
public:
    enum Tab { General = 0, Protocol = 1, Advanced = 2, Languages = 3 };
    static constexpr int TabCount = 4;

    PreferencesModel(PreservedPreferences preferences, AppPreferences appPreferences,
                     NotificationCenter& center = NotificationCenter::defaultCenter(), QObject* parent = nullptr);
    ~PreferencesModel() override;

    // The preferences come up: Protocol when a connection's details asked
    // for it ("isFromDetail"), else General.
    void appear();
    // The preferences window was asked for, on `tab` or on none in
    // particular: then Protocol while a VPN system extension is not ready,
    // else the tab that shows stays.
    void open(std::optional<Tab> tab);
    Tab currentTab() const { return m_tab; }
    // Out-of-range tabs change nothing.
    void select(int tab);

    // Both extensions are activated; any other state, known or not, marks.
    bool protocolTabMarked() const;

    // The tab's title key ("preferences.tab.general", ...).
    static const char* titleKey(Tab tab);

signals:
    void currentTabChanged(PreferencesModel::Tab tab);
    void protocolMarkChanged(bool marked);

private:
    PreservedPreferences m_preferences;
    AppPreferences m_appPreferences;
    NotificationCenter::Observation m_extensionStatus;
    Tab m_tab = General;
};
