#include "SwitchAccountViewController.h"

#include <AccountRowView.h>
#include <L10n.h>
#include <PVButton.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SwitchAccountViewController::SwitchAccountViewController(AccountSelectionDelegate* delegate, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SwitchAccountVC"));
    m_model.setDelegate(delegate);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    auto* title = new QLabel(L10n::text("switch.account.title"), this);
    QFont font = title->font();
    font.setPixelSize(18);
    font.setBold(true);
    title->setFont(font);
    column->addWidget(title);

    m_table = new AccountPickerList(this);
    m_table->setObjectName(QStringLiteral("tableView"));
    column->addWidget(m_table, 1);

    auto* buttons = new QHBoxLayout;
    m_cancel = new QPushButton(L10n::text("button.cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_switch = new PVButton(L10n::text("switch.account.button"), this);
    m_switch->setObjectName(QStringLiteral("switchButton"));
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_switch);
    column->addLayout(buttons);
    resize(360, 380);

    // The user's choice, not the list's cursor.
    connect(m_table, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = m_table->chosenRow();
        m_model.selectRow(row);
        for (int i = 0; i < m_table->count(); ++i) {
            if (auto* view = qobject_cast<AccountRowView*>(m_table->itemWidget(m_table->item(i))))
                view->setSelected(i == row);
        }
    });
    connect(&m_model, &SwitchAccountModel::switchButtonDisableChanged, m_switch,
            [this](bool disabled) { m_switch->setEnabled(!disabled); });
    connect(m_switch, &QPushButton::clicked, this, &SwitchAccountViewController::switchAccount);
    connect(m_cancel, &QPushButton::clicked, this, &SwitchAccountViewController::cancel);
    m_switch->setEnabled(!m_model.switchButtonDisable());
    reloadRows();
}

void SwitchAccountViewController::reloadRows() {
    m_table->clear();
    for (const VPNAccount& account : m_model.userAccounts()) {
        auto* item = new QListWidgetItem(m_table);
        auto* row = new AccountRowView(m_table);
        row->configure(account);
        item->setSizeHint(QSize(0, 56));
        m_table->setItemWidget(item, row);
    }
    m_model.rowsConfigured();
}

void SwitchAccountViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_model.appear();
    m_switch->setEnabled(!m_model.switchButtonDisable());
}

void SwitchAccountViewController::switchAccount() {
    m_model.switchAccount();
    dismiss();
}

void SwitchAccountViewController::cancel() {
    m_model.cancel();
    dismiss();
}

void SwitchAccountViewController::dismiss() {
    if (auto* sheet = qobject_cast<QDialog*>(window()); sheet && static_cast<QWidget*>(sheet) != this)
        sheet->close();
    else
        close();
}
