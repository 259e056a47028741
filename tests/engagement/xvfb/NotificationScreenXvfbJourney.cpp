// The notification screen in a real window on a virtual X server, with a
// few cards from the in-memory document store, in the light and the dark
// palette; each step saves a screenshot of what the user sees.
#include "AuthFixture.h"
#include "NotificationFixtures.h"

#include <AppPalette.h>
#include <DemoAccounts.h>
#include <FakeFirestore.h>
#include <NotificationCell.h>
#include <NotificationCenterService.h>
#include <NotificationCenterView.h>
#include <NotificationsController.h>
#include <Screenshot.h>

#include <QApplication>
#include <QJsonObject>
#include <QPushButton>

namespace {

using namespace DemoAccounts;
using namespace NotificationFixtures;

class NotificationScreenJourney : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        storeSession(QString::fromLatin1(Email), QString::fromLatin1(VpnUsername), QString::fromLatin1(VpnPassword));
        user().setUuid(QString::fromLatin1(Uuid));
        collection = QStringLiteral("users/%1/vpn_accounts/%2/notification")
                         .arg(QLatin1String(Uuid), QLatin1String(VpnUsername));
        const double now = double(clock.now().toSecsSinceEpoch());
        QJsonObject renew = document(QStringLiteral("Your subscription ends in 3 days"), now - 2 * 3600);
        renew.insert(QStringLiteral("description"),
                     translation(QStringLiteral("Renew now to keep every server and your dedicated IP.")));
        renew.insert(QStringLiteral("cta_primary"), cta(QStringLiteral("Renew"), QStringLiteral("open-member-area"),
                                                        QStringLiteral("/applinks/renew")));
        renew.insert(QStringLiteral("cta_tertiary"), cta(QString()));
        renew.insert(QStringLiteral("type"), QStringLiteral("persistent"));
        QJsonObject welcome = document(QStringLiteral("Welcome to HarborlineVPN"), now - 3 * 86400, true);
        welcome.insert(QStringLiteral("category"), QStringLiteral("on_boarding"));
        welcome.insert(QStringLiteral("description"),
                       translation(QStringLiteral("Connect with one click, or pick any of our locations.")));
        welcome.insert(QStringLiteral("cta_primary"), cta(QStringLiteral("Pick a location"),
                                                          QStringLiteral("open-screen"), QStringLiteral("locations")));
        welcome.insert(QStringLiteral("cta_secondary"), cta(QStringLiteral("Learn more")));
        welcome.insert(QStringLiteral("cta_tertiary"), cta(QString()));
        QJsonObject feedback = document(QStringLiteral("How was your connection?"), now - 60);
        feedback.insert(QStringLiteral("category"), QStringLiteral("feedback"));
        feedback.insert(QStringLiteral("description"), translation(QStringLiteral("Tell us in ten seconds.")));
        feedback.insert(QStringLiteral("cta_primary"), cta(QStringLiteral("Rate it")));
        feedback.insert(QStringLiteral("cta_tertiary"), cta(QString()));
        firestore->setDocument(collection + QStringLiteral("/renew"), renew.toVariantMap());
        firestore->setDocument(collection + QStringLiteral("/welcome"), welcome.toVariantMap());
        firestore->setDocument(collection + QStringLiteral("/feedback"), feedback.toVariantMap());
    }
    void TearDown() override {
        window.reset();
        NotificationCenterService::setSharedManager(nullptr);
        service.reset();
        QApplication::setPalette(AppPalette::make(false));
        AuthFixture::TearDown();
    }

    void open() {
        NotificationCenterService::Dependencies d;
        d.user = [this] { return user(); };
        d.center = &center;
        d.tracker = [this] { return tracker(); };
        d.firestore = firestore;
        d.clock = &clock;
        service = NotificationCenterService::make(d);
        service->configure();
        firestore->flush();
        NotificationsScreenModel::Environment environment;
        environment.center = &center;
        environment.openUrl = [](const QUrl&) {};
        environment.tracker = [this] { return tracker(); };
        environment.user = [this] { return user(); };
        window = std::make_unique<NotificationsController>(std::move(environment));
        window->resize(400, 600);
        window->show();
        ASSERT_TRUE(waitFor([this] { return window->isVisible(); }));
    }

    void saved(const QString& name) {
        QApplication::processEvents();
        EXPECT_FALSE(Screenshot::save(*window, name).isEmpty()) << name.toStdString();
    }

    QList<NotificationCell*> cards() const {
        const auto lists = window->ncView()->findChildren<NotificationCenterView*>();
        return lists.isEmpty() ? QList<NotificationCell*>{} : lists.first()->cards();
    }

    QString collection;
    std::shared_ptr<FakeFirestore> firestore = std::make_shared<FakeFirestore>();
    std::shared_ptr<NotificationCenterService> service;
    std::unique_ptr<NotificationsController> window;
};

TEST_F(NotificationScreenJourney, CardsNewestFirstInLightAndDark) {
    QApplication::setPalette(AppPalette::make(false));
    open();
    ASSERT_EQ(cards().size(), 3);
    EXPECT_EQ(cards().first()->content().title, QStringLiteral("How was your connection?"));
    EXPECT_TRUE(cards().at(1)->crossButton()->isHidden()) << "a persistent card has no close button";
    saved(QStringLiteral("notifications-light"));

    QApplication::setPalette(AppPalette::make(true));
    window->hide();
    window->show();
    saved(QStringLiteral("notifications-dark"));
}

TEST_F(NotificationScreenJourney, EmptyCentre) {
    firestore->removeDocument(collection + QStringLiteral("/renew"));
    firestore->removeDocument(collection + QStringLiteral("/welcome"));
    firestore->removeDocument(collection + QStringLiteral("/feedback"));
    open();
    EXPECT_TRUE(cards().isEmpty());
    saved(QStringLiteral("notifications-empty"));
}

} // namespace
