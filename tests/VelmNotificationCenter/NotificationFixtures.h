#pragma once

#include <INCListener.h>
#include <INotificationDatastore.h>
#include <NotificationItem.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <vector>

namespace NotificationFixtures {

inline QJsonObject translation(const QString& en) {
    return QJsonObject{{QStringLiteral("en"), en}};
}

inline QJsonObject cta(const QString& title, const QString& action = QStringLiteral("open-url"),
                       const QString& destination = QStringLiteral("https://www.harborlinevpn.com/")) {
    return QJsonObject{{QStringLiteral("title"), translation(title)},
                       {QStringLiteral("destination"), destination},
                       {QStringLiteral("action"), action}};
}

// The fields of a complete notification document.
inline QJsonObject document(const QString& title, double createdOn, bool isRead = false,
                            const QString& type = QStringLiteral("temporary")) {
    return QJsonObject{{QStringLiteral("created_on"), createdOn},
                       {QStringLiteral("is_read"), isRead},
                       {QStringLiteral("title"), translation(title)},
                       {QStringLiteral("description"), translation(title + QStringLiteral(" body"))},
                       {QStringLiteral("category"), QStringLiteral("billing")},
                       {QStringLiteral("cta_primary"), cta(QStringLiteral("Open"))},
                       {QStringLiteral("cta_secondary"), cta(QString())},
                       {QStringLiteral("cta_tertiary"), cta(QStringLiteral("Later"), QStringLiteral("open-screen"),
                                                            QStringLiteral("dashboard"))},
                       {QStringLiteral("type"), type}};
}

inline NotificationItem item(const QString& id, double createdOn, bool isRead = false,
                             const QString& title = QString()) {
    auto decoded = JsonDecoder::decodeValue<NotificationItem>(
        document(title.isEmpty() ? id : title, createdOn, isRead));
    decoded->id = id;
    return *decoded;
}

inline DataChangeDTO<NotificationItem> change(NotificationChangeType kind, const NotificationItem& item) {
    return DataChangeDTO<NotificationItem>{kind, item};
}

// A feed the test drives by hand.
class FakeDatastore : public INotificationDatastore {
public:
    void startListening(Completion completion) override {
        ++starts;
        this->completion = std::move(completion);
    }
    void stopListening() override { ++stops; }
    void deliver(const Batch& batch) {
        if (completion)
            completion(batch);
    }

    Completion completion;
    int starts = 0;
    int stops = 0;
};

// Writes down every call, in order.
class RecordingListener : public INCListener {
public:
    void unreadCountChanged(int count) override { calls << QStringLiteral("unread:%1").arg(count); }
    void didReceive(const NotificationItem& item) override { calls << QStringLiteral("receive:") + item.id.value_or(QString()); }
    void didView(const NotificationItem& item) override { calls << QStringLiteral("view:") + item.id.value_or(QString()); }
    void didSelect(ActionType action, const NotificationItem& item,
                   const std::optional<NotificationItemCTA>& cta) override {
        selections.push_back({action, item, cta});
        calls << QStringLiteral("select:") + item.id.value_or(QString());
    }

    struct Selection {
        ActionType action;
        NotificationItem item;
        std::optional<NotificationItemCTA> cta;
    };
    QStringList calls;
    std::vector<Selection> selections;
};

} // namespace NotificationFixtures
