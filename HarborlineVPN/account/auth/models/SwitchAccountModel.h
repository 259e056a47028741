#pragma once

#include "AccountSelectionDelegate.h"
#include "PreservedPreferences.h"
#include "User.h"
#include "VPNAccount.h"

#include <QList>
#include <QObject>

// The model of the account picker: the customer's stored VPN accounts, the
// chosen one, and whether the switch button may be used. The sheet shows
// `userAccounts` in this order (unsorted, unfiltered: the selection is by
// row) and forwards the user's actions; the presenter, as the delegate,
// decides what follows.
//
// The account list is never cached: each read goes to the stored list.
// Main thread only. The delegate must outlive the model or be unset first.
class SwitchAccountModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        QList<VPNAccount> userAccounts READ userAccounts WRITE setUserAccounts NOTIFY userAccountsChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedAccountChanged)
    // The account already in use cannot be switched to; true until another is chosen.
    Q_PROPERTY(bool switchButtonDisable READ switchButtonDisable NOTIFY switchButtonDisableChanged)
    Q_PROPERTY(bool fetchingAccountStatus READ fetchingAccountStatus NOTIFY fetchingAccountStatusChanged)

public:
    explicit SwitchAccountModel(PreservedPreferences preference = PreservedPreferences(),
                                User userPreference = User(), QObject* parent = nullptr);

    QList<VPNAccount> userAccounts() const;
    void setUserAccounts(const QList<VPNAccount>& accounts);

    // The chosen account; an empty one until a row is chosen.
    const VPNAccount& selectedAccount() const { return m_selectedAccount; }
    int selectedRow() const { return m_selectedRow; }
    bool switchButtonDisable() const { return m_switchButtonDisable; }
    bool fetchingAccountStatus() const { return m_fetchingAccountStatus; }

    void setDelegate(AccountSelectionDelegate* delegate) { m_delegate = delegate; }

    // The sheet appears: the switch button starts disabled.
    void appear();
    // The user chose a row of `userAccounts` (-1: none, ignored; so is a row
    // past the list's end). Choosing the account in use keeps the switch
    // button disabled.
    void selectRow(int row);
    // The sheet has configured its rows from the stored accounts.
    void rowsConfigured();
    // The switch button: the delegate hears the chosen account.
    void switchAccount();
    // The cancel button: the delegate hears the cancellation.
    void cancel();

signals:
    void userAccountsChanged();
    void selectedAccountChanged();
    void switchButtonDisableChanged(bool disabled);
    void fetchingAccountStatusChanged(bool fetching);

private:
    void setSwitchButtonDisable(bool disabled);
    void setFetchingAccountStatus(bool fetching);

    PreservedPreferences m_preference;
    User m_userPreference;
    VPNAccount m_selectedAccount;
    int m_selectedRow = -1;
    bool m_switchButtonDisable = true;
    bool m_fetchingAccountStatus = true;
    AccountSelectionDelegate* m_delegate = nullptr;
};
