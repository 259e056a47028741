#pragma once

// The Firebase service over the in-memory Firestore and Auth, in-memory
// settings, a data store in a temporary folder, a hand-driven clock and a
// recording back end, bridge, analytics and error hub.
#include "AnalyticsTestStores.h"
#include "AppError.h"
#include "FakeFirebaseAuth.h"
#include "FakeFirestore.h"
#include "FirebaseService.h"
#include "ManualClock.h"
#include "RecordingEventTracking.h"

#include <ErrorSending.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class RecordingErrors final : public ErrorSending {
public:
    void setUser(const std::optional<ErrorReportUser>&) override {}
    QString captureError(const ReportedError& error, const ErrorReportScope&) override {
        errors.push_back(error);
        return {};
    }
    QString captureMessage(const QString&, const ErrorReportScope&) override { return {}; }
    ErrorReportScope getScope() override { return {}; }

    std::vector<ReportedError> errors;
};

class RecordingBridge final : public NotificationCenterConfiguring {
public:
    void configure() override { ++configured; }
    void removeManager() override { ++removed; }
    int configured = 0;
    int removed = 0;
};

class FirebaseServiceFixture : public ::testing::Test {
protected:
    struct TokenRequest {
        QString uuid;
        QString username;
    };

    FirebaseServiceFixture() : data(dir.filePath(QStringLiteral("HarborlineVPN.sqlite")), [](const StoreError&) {}) {
        dislikes.folder = dir.filePath(QStringLiteral("data"));
        dislikes.builtInList = dir.filePath(QStringLiteral("built-in.json"));
        dislikes.errors = ErrorSender(errors);
        QFile builtIn(dislikes.builtInList);
        if (builtIn.open(QIODevice::WriteOnly))
            builtIn.write(R"([{"title":"Slow","subtitle":"s","placeholder":"p","isReasonRequired":false}])");
        stores.signIn(QStringLiteral("hvdemo01"), 1);
        user().setUuid(QStringLiteral("u1"));
    }

    User user() { return stores.user(); }

    FirebaseService& service() {
        if (!m_service) {
            FirebaseSnapshotHandlers handlers(
                user(), stores.preservedPreferences(),
                BroadcastNotificationStore(data, user(), tracker(), clock), data, dislikes, tracker(),
                ErrorSender(errors));
            m_service = std::make_unique<FirebaseService>(
                firestore, auth,
                [this](const QString& uuid, const QString& username, FirebaseTokenRequest::Completion completion) {
                    tokenRequests.push_back({uuid, username});
                    if (nextTokenError) {
                        completion(std::nullopt, std::exchange(nextTokenError, std::nullopt));
                        return;
                    }
                    completion(QStringLiteral("issued-%1").arg(tokenRequests.size()), std::nullopt);
                },
                std::move(handlers), user(), ErrorSender(errors), stores.center, clock);
            m_service->setNotificationCenter(&bridge);
        }
        return *m_service;
    }
    void endService() { m_service.reset(); }

    EventTracker tracker() {
        return EventTracker(analytics, stores.appPreferences(), stores.preservedPreferences(), stores.bundle, clock);
    }

    // Delivers every answer and snapshot that is due, also those that
    // answers cause.
    void settle() {
        for (int round = 0; round < 8; ++round) {
            auth.flush();
            firestore.flush();
            QCoreApplication::processEvents();
        }
    }

    void post(const char* name, std::any object = {}) { stores.center.post(QString::fromLatin1(name), std::move(object)); }
    void signInToFirebase(const QString& token = QStringLiteral("stored")) {
        user().setFirestoreToken(token);
        service().start();
        settle();
        ASSERT_TRUE(auth.currentUser());
    }

    int countTracked(const QString& event) const {
        int count = 0;
        for (const auto& tracked : analytics->tracked)
            count += tracked.event == event ? 1 : 0;
        return count;
    }

    QTemporaryDir dir;
    CoreDataService data;
    AnalyticsTestStores stores;
    ManualClock clock;
    FakeFirestore firestore;
    FakeFirebaseAuth auth;
    RecordingBridge bridge;
    std::shared_ptr<RecordingEventTracking> analytics = std::make_shared<RecordingEventTracking>();
    std::shared_ptr<RecordingErrors> errors = std::make_shared<RecordingErrors>();
    DislikeReasoner::Storage dislikes;
    std::vector<TokenRequest> tokenRequests;
    std::optional<ReportedError> nextTokenError;

private:
    std::unique_ptr<FirebaseService> m_service;
};
