// The account picker's model.
#include "AuthFixture.h"

#include <SwitchAccountModel.h>

namespace {

class RecordingSelection : public AccountSelectionDelegate {
public:
    void didSelect(const VPNAccount& account) override { selected.push_back(account); }
    void didCancelSelection() override { ++cancelled; }

    std::vector<VPNAccount> selected;
    int cancelled = 0;
};

class SwitchAccountModelTest : public AuthFixture {
public:
    void SetUp() override {
        AuthFixture::SetUp();
        user().setClientId(42);
        preferences().setVpnAccounts(
            {VPNAccount("hv-one", "active", "monthly", "card", "2030-01-01", {}),
             VPNAccount("hv-two", "expired", "yearly", "card", "2020-01-01", "lapsed")});
        model = std::make_unique<SwitchAccountModel>(preferences(), user());
        model->setDelegate(&selection);
    }

    std::unique_ptr<SwitchAccountModel> model;
    RecordingSelection selection;
};

TEST_F(SwitchAccountModelTest, TheAccountInUseCannotBeSwitchedTo) {
    user().setVpnUsername(QStringLiteral("hv-one"));
    model->appear();
    EXPECT_TRUE(model->switchButtonDisable());

    model->selectRow(0);
    EXPECT_TRUE(model->switchButtonDisable());
    model->selectRow(1);
    EXPECT_FALSE(model->switchButtonDisable());
    EXPECT_EQ(model->selectedAccount().username, QStringLiteral("hv-two"));
    EXPECT_EQ(model->selectedRow(), 1);

    model->appear(); // every appearance starts disabled
    EXPECT_TRUE(model->switchButtonDisable());
}

TEST_F(SwitchAccountModelTest, WithoutAnAccountInUseEveryChoiceMayBeSwitchedTo) {
    model->selectRow(0);
    EXPECT_FALSE(model->switchButtonDisable());
}

TEST_F(SwitchAccountModelTest, RowsAreTheStoredAccountsInTheirOrder) {
    const QList<VPNAccount> accounts = model->userAccounts();
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts.at(0).username, QStringLiteral("hv-one"));
    EXPECT_EQ(accounts.at(1).username, QStringLiteral("hv-two"));

    model->selectRow(-1);
    model->selectRow(2);
    EXPECT_EQ(model->selectedRow(), -1);
    EXPECT_TRUE(model->selectedAccount().username.isEmpty());

    int changed = 0;
    QObject::connect(model.get(), &SwitchAccountModel::userAccountsChanged, [&changed] { ++changed; });
    model->setUserAccounts({VPNAccount("hv-three", "active", {}, {}, {}, {})});
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(preferences().vpnAccounts().first().username, QStringLiteral("hv-three"));
}

TEST_F(SwitchAccountModelTest, TheDelegateHearsTheChoiceOrTheCancellation) {
    model->selectRow(1);
    model->switchAccount();
    ASSERT_EQ(selection.selected.size(), 1u);
    EXPECT_EQ(selection.selected.front().username, QStringLiteral("hv-two"));
    EXPECT_EQ(selection.selected.front().expiryReason, QStringLiteral("lapsed"));
    model->cancel();
    EXPECT_EQ(selection.cancelled, 1);

    model->setDelegate(nullptr);
    model->cancel(); // nobody to tell: nothing happens
    EXPECT_EQ(selection.cancelled, 1);
}

} // namespace
