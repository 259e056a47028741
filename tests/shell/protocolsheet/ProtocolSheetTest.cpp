#include "L10n.h"
#include "PVButton.h"
#include "PreservedPreferences.h"
#include "ProtocolSheetHooks.h"
#include "ProtocolsAlertViewController.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QThread>

#include <climits>
#include <thread>
#include <vector>

namespace {

ProtocolAlertConfig config(std::optional<QString> title, QString message, std::optional<QString> secondary = {}) {
    ProtocolAlertConfig c;
    c.alertTitle = std::move(title);
    c.alertMessage = std::move(message);
    c.primaryButtonCTA = QStringLiteral("OK");
    c.secondaryButtonCTA = std::move(secondary);
    return c;
}

int wrappedHeight(const QLabel* label, const QString& text) {
    return QFontMetrics(label->font())
        .boundingRect(QRect(0, 0, ProtocolsAlertViewController::SheetWidth - 40, INT_MAX), Qt::TextWordWrap, text)
        .height();
}

QList<QDialog*> openSheets() {
    QList<QDialog*> sheets;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->objectName() == QLatin1String("protocolsAlertSheet") && dialog->isVisible())
            sheets.append(dialog);
    }
    return sheets;
}

void closeSheets() {
    for (QDialog* sheet : openSheets())
        sheet->findChild<ProtocolsAlertViewController*>()->primaryActionTapped();
    QApplication::processEvents();
}

} // namespace

TEST(ProtocolsAlertViewControllerTest, TheSheetShowsWhatItsConfigurationHasAndSizesItselfToIt) {
    const QString message = QStringLiteral("Allow the system extension, then connect again.");
    ProtocolsAlertViewController full(config(QStringLiteral("Protocol"), message, QStringLiteral("Later")));
    ProtocolsAlertViewController untitled(config(std::nullopt, message, QStringLiteral("Later")));
    ProtocolsAlertViewController single(config(QStringLiteral("Protocol"), message));

    EXPECT_FALSE(full.alertTitle()->isHidden());
    EXPECT_EQ(full.alertTitle()->text(), QStringLiteral("Protocol"));
    EXPECT_EQ(full.alertMessage()->text(), message);
    EXPECT_EQ(full.primaryButton()->text(), QStringLiteral("OK"));
    EXPECT_FALSE(full.secondaryButton()->isHidden());
    EXPECT_EQ(full.secondaryButton()->text(), QStringLiteral("Later"));

    EXPECT_TRUE(untitled.alertTitle()->isHidden());
    EXPECT_TRUE(untitled.alertTitle()->text().isEmpty());
    // The title's own height and 20 of the base go with it.
    EXPECT_EQ(full.contentHeight() - untitled.contentHeight(),
              wrappedHeight(full.alertTitle(), QStringLiteral("Protocol")) +
                  ProtocolsAlertViewController::BaseHeightWithTitle -
                  ProtocolsAlertViewController::BaseHeightWithoutTitle);

    EXPECT_TRUE(single.secondaryButton()->isHidden());
    EXPECT_EQ(single.contentHeight(), full.contentHeight()) << "the secondary button takes no height";

    // Without a configuration the sheet keeps its own empty texts.
    ProtocolsAlertViewController bare;
    EXPECT_TRUE(bare.alertMessage()->text().isEmpty());
    EXPECT_FALSE(bare.alertTitle()->isHidden());
}

TEST(ProtocolsAlertViewControllerTest, ALongMessageMakesTheSheetTallerByItsWrappedHeight) {
    const QString shortText = QStringLiteral("Connect again.");
    QString longText;
    for (int i = 0; i < 12; ++i)
        longText += QStringLiteral("The system extension needs your approval in the system settings. ");
    ProtocolsAlertViewController shortSheet(config(QStringLiteral("Protocol"), shortText));
    ProtocolsAlertViewController longSheet(config(QStringLiteral("Protocol"), longText));
    const int grows = wrappedHeight(longSheet.alertMessage(), longText) -
                      wrappedHeight(shortSheet.alertMessage(), shortText);
    EXPECT_GT(grows, 50);
    EXPECT_EQ(longSheet.contentHeight() - shortSheet.contentHeight(), grows);

    // The texts fit: the buttons sit below the whole message, inside the sheet.
    longSheet.resize(longSheet.preferredContentSize());
    EXPECT_GE(longSheet.primaryButton()->geometry().top(), longSheet.alertMessage()->geometry().bottom());
    EXPECT_LE(longSheet.primaryButton()->geometry().bottom(), longSheet.height());
    Screenshot::save(longSheet, QStringLiteral("shell-protocol-sheet-long"));
}

TEST(ProtocolsAlertViewControllerTest, AButtonClosesTheSheetAndThenRunsItsAction) {
    struct Case {
        const char* name;
        bool primary;
        bool withAction;
    };
    const std::vector<Case> cases = {
        {"primary with action", true, true},
        {"secondary with action", false, true},
        {"primary without action", true, false},
    };
    QWidget window;
    window.resize(400, 600);
    window.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> ran;
        ProtocolAlertConfig sheetConfig = config(QStringLiteral("Title"), QStringLiteral("Message"), QStringLiteral("Cancel"));
        if (c.withAction) {
            sheetConfig.primaryButtonAction = [&] { ran.push_back(QStringLiteral("primary")); };
            sheetConfig.secondaryButtonAction = [&] { ran.push_back(QStringLiteral("secondary")); };
        }
        ProtocolsAlertViewController* sheet = ProtocolsAlertViewController::present(sheetConfig, &window);
        QPointer<QDialog> dialog = sheet->sheet();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->parentWidget(), &window);
        EXPECT_EQ(dialog->size(), sheet->preferredContentSize());

        bool visibleWhenRun = true;
        auto check = [&] { visibleWhenRun = dialog && dialog->isVisible(); };
        QObject::connect(sheet, &ProtocolsAlertViewController::dismissed, check);
        (c.primary ? sheet->primaryButton() : sheet->secondaryButton())->click();
        EXPECT_FALSE(visibleWhenRun) << "the sheet is closed first";
        if (c.withAction)
            EXPECT_EQ(ran, std::vector<QString>{c.primary ? QStringLiteral("primary") : QStringLiteral("secondary")});
        else
            EXPECT_TRUE(ran.empty());
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << "a closed sheet goes away";
    }
}

// The engine asks from the thread of the connect call; the sheet is built
// on the main thread, with the selected protocol in its message.
TEST(ProtocolSheetHooksTest, TheEngineRequestShowsTheSheetOnTheMainThread) {
    L10n::install(QStringLiteral("en"));
    PreservedPreferences().setSelectedProtocol(VPNProtocol(VPNProtocol::WireGuard));
    QWidget window;
    window.resize(400, 600);
    window.show();
    const EngineUiHooks hooks = ProtocolSheetHooks::make([&] { return &window; });

    std::thread sdkThread([&] { hooks.showProtocolInformationSheet(); });
    sdkThread.join();
    EXPECT_TRUE(openSheets().isEmpty()) << "nothing is built off the main thread";

    QApplication::processEvents();
    const QList<QDialog*> sheets = openSheets();
    ASSERT_EQ(sheets.size(), 1);
    QDialog* sheet = sheets.first();
    EXPECT_EQ(sheet->thread(), QThread::currentThread());
    EXPECT_EQ(sheet->parentWidget(), &window);
    auto* controller = sheet->findChild<ProtocolsAlertViewController*>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->alertTitle()->text(), L10n::text("wiregurad.beta.information.title"));
    EXPECT_NE(controller->alertTitle()->text(), QStringLiteral("wiregurad.beta.information.title"));
    EXPECT_TRUE(controller->alertMessage()->text().contains(QStringLiteral("WireGuard")));
    EXPECT_FALSE(controller->alertMessage()->text().contains(QStringLiteral("%1")));
    EXPECT_EQ(controller->primaryButton()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(controller->secondaryButton()->isHidden());
    Screenshot::save(*controller, QStringLiteral("shell-protocol-sheet"));
    closeSheets();
    EXPECT_TRUE(openSheets().isEmpty());
}

TEST(ProtocolSheetHooksTest, InstallingMakesThemTheEnginesHooks) {
    ProtocolSheetHooks::install();
    EXPECT_TRUE(static_cast<bool>(EngineUiHooks::shared().presentProtocolInformationSheet));
    EngineUiHooks::setShared({});
}
