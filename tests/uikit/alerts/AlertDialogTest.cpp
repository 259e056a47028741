// The alert dialog on screen: what it draws, how its buttons answer, and
// where it attaches.
#include "AlertDialog.h"
#include "BrandMark.h"
#include "Alert.h"
#include "ConnectionAlerts.h"
#include "DialogAlertPresenter.h"
#include "Screenshot.h"
#include "WidgetPixels.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

AlertDescription recording(QList<int>* answers, QStringList buttons = {"Switch", "Cancel", "Later"}) {
    AlertDescription alert;
    alert.style = AlertStyle::Informational;
    alert.title = QStringLiteral("Switch Location?");
    alert.message =
        QStringLiteral("You are already connected. Do you want to disconnect and connect to the new "
                       "location?");
    alert.buttons = std::move(buttons);
    alert.answer = [answers](int response) { answers->append(response); };
    return alert;
}

// Alerts still on screen.
QList<AlertDialog*> openAlerts() {
    QList<AlertDialog*> result;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* alert = qobject_cast<AlertDialog*>(window);
        if (alert && alert->isVisible())
            result.append(alert);
    }
    return result;
}

void deletePending() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct AlertDialogTest : testing::Test {
    ~AlertDialogTest() override {
        for (AlertDialog* alert : openAlerts())
            delete alert;
        QApplication::setActiveWindow(nullptr);
        deletePending();
    }
    void showActive(QWidget& window) {
        window.resize(600, 400);
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

} // namespace

TEST_F(AlertDialogTest, DrawsItsTextsAsPlainTextAndItsButtonsInOrder) {
    QList<int> answers;
    AlertDescription markup = recording(&answers);
    markup.title = QStringLiteral("<b>Not bold</b>");
    markup.message = QStringLiteral("<a href=\"file:///etc\">from the back end</a>");
    const AlertDialog plain(std::move(markup));
    const auto* title = plain.findChild<QLabel*>("alertTitle");
    const auto* message = plain.findChild<QLabel*>("alertMessage");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->text(), "<b>Not bold</b>");
    EXPECT_FALSE(message->openExternalLinks());

    AlertDialog dialog(recording(&answers));

    ASSERT_EQ(dialog.buttons().size(), 3);
    EXPECT_EQ(dialog.buttons()[0]->text(), "Switch");
    EXPECT_TRUE(dialog.buttons()[0]->isDefault());
    dialog.adjustSize();
    const QImage image = WidgetPixels::render(dialog);
    EXPECT_GT(WidgetPixels::paintedCount(image), 0);
    EXPECT_GT(dialog.buttons()[0]->geometry().x(), dialog.buttons()[1]->geometry().x())
        << "the first, default button sits on the right";
    EXPECT_FALSE(Screenshot::save(dialog, "uikit-alert-dialog").isEmpty());
}

// A screen reader reads each button as it stands; an "&" in a title is
// text, not a keyboard mnemonic that would eat it.
TEST_F(AlertDialogTest, ItsButtonsAreNamedAsTheyRead) {
    QList<int> answers;
    const QStringList titles = {QStringLiteral("Yes"), QStringLiteral("Disconnect & Sign Out"),
                                QStringLiteral("Q&A")};
    AlertDialog dialog(recording(&answers, titles));
    ASSERT_EQ(dialog.buttons().size(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        QPushButton* button = dialog.buttons()[i];
        SCOPED_TRACE(titles[i].toStdString());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), titles[i]);
        EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty()) << "the title made a mnemonic";
    }
}

TEST_F(AlertDialogTest, RendersTheAccessoryBelowTheTexts) {
    AlertDescription description = ConnectionAlerts().requestLocation("ice", "none", {});
    QWidget* field = description.accessory.get();
    AlertDialog dialog(std::move(description));
    dialog.adjustSize();
    EXPECT_EQ(dialog.accessory(), field);
    EXPECT_EQ(field->parentWidget(), &dialog);
    EXPECT_GT(field->geometry().top(), dialog.findChild<QLabel*>("alertTitle")->geometry().bottom());
    EXPECT_FALSE(Screenshot::save(dialog, "uikit-alert-dialog-accessory").isEmpty());
}

TEST_F(AlertDialogTest, EachButtonAnswersItsPositionOnceAndTheAlertGoes) {
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        QList<int> answers;
        QPointer<AlertDialog> dialog = AlertDialog::present(recording(&answers));
        dialog->buttons()[index]->click();
        dialog->finish(AlertDescription::Stopped);
        EXPECT_EQ(answers, QList<int>{1000 + index});
        EXPECT_FALSE(dialog->isVisible());
        deletePending();
        EXPECT_TRUE(dialog.isNull());
    }
}

TEST_F(AlertDialogTest, WithoutButtonsOneOkAnswersFirst) {
    QList<int> answers;
    QPointer<AlertDialog> dialog = AlertDialog::present(recording(&answers, {}));
    ASSERT_EQ(dialog->buttons().size(), 1);
    EXPECT_EQ(dialog->buttons()[0]->text(), "OK");
    dialog->buttons()[0]->click();
    EXPECT_EQ(answers, QList<int>{1000});
}

TEST_F(AlertDialogTest, EscapeAndTheCloseBoxDoNotEndTheAlert) {
    QList<int> answers;
    QPointer<AlertDialog> dialog = AlertDialog::present(recording(&answers));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answers.isEmpty());
}

TEST_F(AlertDialogTest, AttachesToTheActiveVisibleMainWindow) {
    QMainWindow main;
    showActive(main);
    QList<int> answers;
    AlertDialog* dialog = AlertDialog::present(recording(&answers));
    EXPECT_EQ(dialog->parentWidget(), &main);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);

    // A second alert while the first is active goes on the same window.
    QApplication::setActiveWindow(dialog);
    AlertDialog* second = AlertDialog::present(recording(&answers));
    EXPECT_EQ(second->parentWidget(), &main);
}

TEST_F(AlertDialogTest, WithoutAShownMainWindowItIsApplicationModal) {
    struct Case {
        const char* name;
        std::function<void(QMainWindow&)> arrange;
    };
    const Case cases[] = {
        {"no window at all", [](QMainWindow&) {}},
        {"the window is hidden",
         [](QMainWindow& main) {
             main.show();
             QApplication::setActiveWindow(&main);
             main.hide();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMainWindow main;
        c.arrange(main);
        QList<int> answers;
        AlertDialog* dialog = AlertDialog::present(recording(&answers));
        EXPECT_EQ(dialog->parentWidget(), nullptr);
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(dialog->isVisible()) << "shown, so its answer can arrive";
        dialog->buttons()[1]->click();
        EXPECT_EQ(answers, QList<int>{1001});
        QApplication::setActiveWindow(nullptr);
    }
}

TEST_F(AlertDialogTest, AttachesToAShownMainWindowThatIsNotActive) {
    // A tray action or an open pop-up leaves no main window active: the
    // alert still belongs to the window that is shown.
    QMainWindow main;
    main.resize(600, 400);
    main.show();
    QApplication::setActiveWindow(nullptr);
    QList<int> answers;
    AlertDialog* dialog = AlertDialog::present(recording(&answers));
    EXPECT_EQ(dialog->parentWidget(), &main);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);

    QMenu popup;
    popup.addAction(QStringLiteral("Connect"));
    popup.popup(QPoint(10, 10));
    QApplication::setActiveWindow(&popup);
    EXPECT_EQ(AlertDialog::hostWindow(), &main);
    popup.close();
}

TEST_F(AlertDialogTest, ShowsTheProductsMarkWhateverItsStyle) {
    const QImage mark = BrandMark::image(64, 1.0).convertToFormat(QImage::Format_ARGB32);
    for (const AlertStyle style : {AlertStyle::Informational, AlertStyle::Warning, AlertStyle::Critical}) {
        SCOPED_TRACE(int(style));
        QList<int> answers;
        AlertDescription alert = recording(&answers);
        alert.style = style;
        AlertDialog dialog(std::move(alert));
        const auto* icon = dialog.findChild<QLabel*>(QStringLiteral("alertIcon"));
        ASSERT_NE(icon, nullptr);
        const QImage shown = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), mark.size());
        // The top half never carries the critical badge: it is the mark's own.
        EXPECT_EQ(shown.copy(0, 0, 64, 32), mark.copy(0, 0, 64, 32));
        if (style != AlertStyle::Critical) {
            EXPECT_EQ(shown, mark);
        }
    }
}

TEST_F(AlertDialogTest, AttachesToTheCallersWindowWhileItIsShown) {
    QMainWindow main;
    showActive(main);
    QWidget settings;
    settings.show();
    QList<int> answers;
    AlertDescription onSettings = recording(&answers);
    onSettings.window = &settings;
    EXPECT_EQ(AlertDialog::present(std::move(onSettings))->parentWidget(), &settings);

    settings.hide();
    AlertDescription onHidden = recording(&answers);
    onHidden.window = &settings;
    EXPECT_EQ(AlertDialog::present(std::move(onHidden))->parentWidget(), &main);
}

TEST_F(AlertDialogTest, DismissingEndsTheAlertsOnTheMainWindowOnly) {
    QMainWindow main;
    showActive(main);
    QWidget settings;
    settings.show();
    QList<int> answers;
    QPointer<AlertDialog> onMain = AlertDialog::present(recording(&answers));
    AlertDescription elsewhere = recording(&answers);
    elsewhere.window = &settings;
    QPointer<AlertDialog> onSettings = AlertDialog::present(std::move(elsewhere));

    Alert(DialogAlertPresenter::shared()).dismissAttachedSheet();
    EXPECT_EQ(answers, QList<int>{AlertDescription::Stopped});
    EXPECT_FALSE(onMain->isVisible());
    EXPECT_TRUE(onSettings->isVisible());
}

// A window that goes (the preferences at a sign-out) takes its alerts with
// it, whether it is still shown or already hidden; the alerts of the other
// windows stay.
TEST_F(AlertDialogTest, DismissingAWindowsAlertsEndsThoseAttachedToItOnly) {
    for (const bool hiddenFirst : {false, true}) {
        SCOPED_TRACE(hiddenFirst ? "the window hidden first" : "the window shown");
        QMainWindow main;
        showActive(main);
        QWidget settings;
        settings.show();
        QWidget other;
        other.show();
        QList<int> onMainAnswers, settingsAnswers, otherAnswers;
        QPointer<AlertDialog> onMain = AlertDialog::present(recording(&onMainAnswers));
        QList<QPointer<AlertDialog>> onSettings;
        for (int i = 0; i < 2; ++i) {
            AlertDescription alert = recording(&settingsAnswers);
            alert.window = &settings;
            onSettings.append(AlertDialog::present(std::move(alert)));
        }
        AlertDescription elsewhere = recording(&otherAnswers);
        elsewhere.window = &other;
        QPointer<AlertDialog> onOther = AlertDialog::present(std::move(elsewhere));
        ASSERT_EQ(onSettings.front()->parentWidget(), &settings);
        if (hiddenFirst)
            settings.hide();

        Alert(DialogAlertPresenter::shared()).dismissSheetsAttachedTo(&settings);
        EXPECT_EQ(settingsAnswers, (QList<int>{AlertDescription::Stopped, AlertDescription::Stopped}));
        for (const QPointer<AlertDialog>& alert : onSettings)
            EXPECT_TRUE(alert.isNull() || !alert->isVisible());
        EXPECT_TRUE(onMainAnswers.isEmpty());
        EXPECT_TRUE(otherAnswers.isEmpty());
        EXPECT_TRUE(onMain->isVisible());
        EXPECT_TRUE(onOther->isVisible());
        delete onMain;
        delete onOther;
        deletePending();
    }
}

TEST_F(AlertDialogTest, AlertShowsTheDialogAndItsAnswerRuns) {
    QMainWindow main;
    showActive(main);
    QStringList log;
    AlertDescription description = recording(nullptr);
    description.shown = [&log] { log.append("shown"); };
    description.answer = [&log](int response) { log.append(QString::number(response)); };
    Alert(DialogAlertPresenter::shared()).show(std::move(description));
    const QList<AlertDialog*> alerts = openAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.front()->parentWidget(), &main);
    alerts.front()->buttons()[2]->click();
    EXPECT_EQ(log, QStringList({"shown", "1002"}));
}
