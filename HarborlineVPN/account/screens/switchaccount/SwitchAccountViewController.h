#pragma once

#include "AccountPickerList.h"
#include "SwitchAccountModel.h"

#include <QWidget>

class QPushButton;

// The account picker: the stored VPN accounts in stored order, one row
// each (AccountRowView), the switch button (disabled until the user chose
// an account other than the one in use) and cancel. It only chooses: the
// delegate hears the choice, then the sheet closes its window.
class SwitchAccountViewController : public QWidget {
    Q_OBJECT

public:
    explicit SwitchAccountViewController(AccountSelectionDelegate* delegate = nullptr, QWidget* parent = nullptr);

    SwitchAccountModel& model() { return m_model; }
    AccountPickerList* tableView() const { return m_table; }
    QPushButton* switchButton() const { return m_switch; }
    QPushButton* cancelButton() const { return m_cancel; }
    // Set by the presenter to its own name; not read here.
    QString fetchAccountNotification;

    void reloadRows();
    void switchAccount();
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void dismiss();

    SwitchAccountModel m_model;
    AccountPickerList* m_table;
    QPushButton* m_switch;
    QPushButton* m_cancel;
};
