#include "AccountRowView.h"
#include "Keychain.h"
#include "MemoryKeychainBackend.h"
#include "Screenshot.h"
#include "User.h"
#include "UserDefaults.h"
#include "WidgetPixels.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

VPNAccount account(const QString& username, const QString& status, bool selected = false) {
    VPNAccount a(username, status, QStringLiteral("monthly"), QStringLiteral("card"),
                 QStringLiteral("2030-01-01"), QString());
    a.isSelected = selected;
    return a;
}

QColor textColor(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

bool shows(const QLabel* label, const QString& imageName) {
    const QImage expected = AssetCatalog::main().image(imageName).convertToFormat(QImage::Format_ARGB32);
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) == expected;
}

AccountRowView::CurrentUsername inUse(const QString& name) {
    return [name]() -> std::optional<QString> { return name; };
}

} // namespace

TEST(AccountRowViewTest, StatusTexts) {
    struct Case {
        const char* status;
        const char* text;
    };
    for (const Case& c : {Case{"active", ""}, Case{"paid", ""}, Case{"expired", "Account Expired"},
                          Case{"in-active", "Account In-Active"}, Case{"inactive", "Account Inactive"},
                          Case{"disabled", "Account Disabled"}, Case{"UNPAID", "Account Unpaid"},
                          Case{"on hold", "Account On Hold"}})
        EXPECT_EQ(AccountRowView::statusText(QLatin1String(c.status)), QLatin1String(c.text)) << c.status;
}

TEST(AccountRowViewTest, TheStatusChoosesTheLabelColourAndTheDot) {
    const QColor untouched(1, 2, 3);
    struct Case {
        const char* status;
        QColor statusColor;
        const char* image; // nullptr: the image stays as it was
    };
    const Case cases[] = {
        {"active", untouched, ""},
        {"paid", untouched, ""},
        {"expired", QColor(Qt::red), "ExpireDot"},
        {"disabled", AccountRowView::disabledStatusColor(), "DisableDot"},
        {"inactive", untouched, nullptr},
        {"unknown", untouched, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        AccountRowView row(nullptr, inUse(QStringLiteral("someone-else")));
        QPalette palette = row.userStatus()->palette();
        palette.setColor(QPalette::WindowText, untouched);
        row.userStatus()->setPalette(palette);
        const QPixmap earlier = QPixmap::fromImage(AssetCatalog::main().image(QStringLiteral("Connected")));
        row.imageView()->setPixmap(earlier);

        row.configure(account(QStringLiteral("vpn-1"), QLatin1String(c.status)));
        EXPECT_EQ(row.userName()->text(), QStringLiteral("vpn-1"));
        EXPECT_EQ(textColor(row.userStatus()), c.statusColor);
        EXPECT_EQ(textColor(row.userName()), AccountRowView::nameColor());
        if (!c.image)
            EXPECT_TRUE(shows(row.imageView(), QStringLiteral("Connected")));
        else if (*c.image == '\0')
            EXPECT_TRUE(row.imageView()->pixmap().isNull());
        else
            EXPECT_TRUE(shows(row.imageView(), QLatin1String(c.image)));
        EXPECT_FALSE(row.isSelected());
    }
}

TEST(AccountRowViewTest, TheAccountInUseCarriesTheMarkOverItsDot) {
    AccountRowView row(nullptr, inUse(QStringLiteral("vpn-1")));
    row.configure(account(QStringLiteral("vpn-1"), QStringLiteral("expired")));
    EXPECT_TRUE(shows(row.imageView(), QStringLiteral("BlackMark")));
    EXPECT_EQ(row.userStatus()->text(), QStringLiteral("Account Expired"));

    AccountRowView nobody(nullptr, [] { return std::optional<QString>(); });
    nobody.configure(account(QStringLiteral("vpn-1"), QStringLiteral("active")));
    EXPECT_TRUE(nobody.imageView()->pixmap().isNull());
}

TEST(AccountRowViewTest, ASelectedRowIsDrawnInTheSelectionBlueWithWhiteTexts) {
    AccountRowView row(nullptr, inUse(QString()));
    row.resize(240, 44);
    row.configure(account(QStringLiteral("vpn-2"), QStringLiteral("disabled"), true));
    EXPECT_TRUE(row.isSelected());
    EXPECT_EQ(textColor(row.userName()), QColor(Qt::white));
    EXPECT_EQ(textColor(row.userStatus()), QColor(Qt::white));
    const QImage selected = WidgetPixels::render(row);
    EXPECT_TRUE(WidgetPixels::near(selected.pixelColor(2, 2), AccountRowView::selectionColor()));
    Screenshot::save(row, QStringLiteral("uikit-account-row-selected"));

    row.setHighlightsSelection(false);
    EXPECT_EQ(qAlpha(WidgetPixels::render(row).pixel(2, 2)), 0);
}

TEST(AccountRowViewTest, ByDefaultTheAccountInUseIsTheStoredUsers) {
    Keychain::setDefaultBackend(std::make_shared<MemoryKeychainBackend>());
    UserDefaults::setStandard(std::make_shared<UserDefaults>());
    User().setVpnUsername(QStringLiteral("vpn-stored"));

    AccountRowView row;
    row.configure(account(QStringLiteral("vpn-stored"), QStringLiteral("active")));
    EXPECT_TRUE(shows(row.imageView(), QStringLiteral("BlackMark")));
    row.configure(account(QStringLiteral("vpn-other"), QStringLiteral("active")));
    EXPECT_TRUE(row.imageView()->pixmap().isNull());

    UserDefaults::setStandard(nullptr);
    Keychain::setDefaultBackend(nullptr);
}

// Account names come from the back end: never read as markup.
TEST(AccountRowViewTest, TextsArePlain) {
    AccountRowView row(nullptr, inUse(QString()));
    row.configure(account(QStringLiteral("<b>x</b>"), QStringLiteral("<i>expired</i>")));
    EXPECT_EQ(row.userName()->textFormat(), Qt::PlainText);
    EXPECT_EQ(row.userStatus()->textFormat(), Qt::PlainText);
    EXPECT_EQ(row.userName()->text(), QStringLiteral("<b>x</b>"));
}
