#include "PreferencesModel.h"

PreferencesModel::PreferencesModel(PreservedPreferences preferences, AppPreferences appPreferences,
                                   NotificationCenter& center, QObject* parent)
    : QObject(parent), m_preferences(std::move(preferences)), m_appPreferences(std::move(appPreferences)) {
    m_extensionStatus =
        center.addObserver(QString::fromLatin1(AppPreferences::ExtensionStatusChangedNotification),
                           // The engine may post from the SDK's thread: answer on ours.
                           [this](const Notification&) {
                               QMetaObject::invokeMethod(this, [this] { emit protocolMarkChanged(protocolTabMarked()); });
                           });
}

PreferencesModel::~PreferencesModel() = default;

void PreferencesModel::appear() {
    select(m_preferences.isFromDetail() ? Protocol : General);
}

void PreferencesModel::open(std::optional<Tab> tab) {
    if (tab)
        select(*tab);
    else if (protocolTabMarked())
        select(Protocol);
}

void PreferencesModel::select(int tab) {
    if (tab < 0 || tab >= TabCount) {
        return;
    }
    m_tab = static_cast<Tab>(tab);
    emit currentTabChanged(m_tab);
}

bool PreferencesModel::protocolTabMarked() const {
    const UserDefaults& defaults = m_appPreferences.defaults();
    for (const char* key : {AppPreferences::OpenVPNSystemExtensionStatusKey, AppPreferences::WgSystemExtensionStatusKey}) {
        const auto status = systemExtensionStatusFromRawValue(defaults.integer(QString::fromLatin1(key)));
        if (status != SystemExtensionStatus::activated) {
            return true;
        }
    }
    return false;
}

const char* PreferencesModel::titleKey(Tab tab) {
    switch (tab) {
    case General:
        return "preferences.tab.general";
    case Protocol:
        return "preferences.tab.protocol";
    case Advanced:
        return "preferences.tab.advanced";
    case Languages:
        return "preferences.tab.languages";
    }
    return "preferences.tab.general";
}
