#include "SwitchAccountModel.h"

SwitchAccountModel::SwitchAccountModel(PreservedPreferences preference, User userPreference, QObject* parent)
    : QObject(parent), m_preference(std::move(preference)), m_userPreference(std::move(userPreference)) {}

QList<VPNAccount> SwitchAccountModel::userAccounts() const {
    return m_preference.vpnAccounts();
}

void SwitchAccountModel::setUserAccounts(const QList<VPNAccount>& accounts) {
    m_preference.setVpnAccounts(accounts);
    emit userAccountsChanged();
}

void SwitchAccountModel::appear() {
    setSwitchButtonDisable(true);
}

void SwitchAccountModel::selectRow(int row) {
    const QList<VPNAccount> accounts = userAccounts();
    if (row < 0 || row >= accounts.size())
        return;
    setFetchingAccountStatus(true);
    m_selectedAccount = accounts.at(row);
    m_selectedAccount.isSelected = true;
    m_selectedRow = row;
    emit selectedAccountChanged();
    const std::optional<QString> inUse = m_userPreference.vpnUsername();
    setSwitchButtonDisable(inUse && m_selectedAccount.username == *inUse);
    // The chosen account's state is at hand: nothing is being fetched any more.
    setFetchingAccountStatus(false);
}

void SwitchAccountModel::rowsConfigured() {
    setFetchingAccountStatus(false);
}

void SwitchAccountModel::switchAccount() {
    if (m_delegate)
        m_delegate->didSelect(m_selectedAccount);
}

void SwitchAccountModel::cancel() {
    if (m_delegate)
        m_delegate->didCancelSelection();
}

void SwitchAccountModel::setSwitchButtonDisable(bool disabled) {
    if (m_switchButtonDisable == disabled)
        return;
    m_switchButtonDisable = disabled;
    emit switchButtonDisableChanged(disabled);
}

void SwitchAccountModel::setFetchingAccountStatus(bool fetching) {
    if (m_fetchingAccountStatus == fetching)
        return;
    m_fetchingAccountStatus = fetching;
    emit fetchingAccountStatusChanged(fetching);
}
