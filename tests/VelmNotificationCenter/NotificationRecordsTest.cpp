#include "NotificationFixtures.h"

#include <NCImages.h>
#include <NotificationItem.h>

#include <gtest/gtest.h>

using namespace NotificationFixtures;

namespace {

std::optional<NotificationItem> decode(const QJsonObject& fields) {
    return JsonDecoder::decodeValue<NotificationItem>(fields);
}

TEST(NotificationItemDecoding, ReadsACompleteDocument) {
    QJsonObject fields = document(QStringLiteral("Renew"), 1700000000.5, true);
    fields.insert(QStringLiteral("campaign_id"), QStringLiteral("c1"));
    fields.insert(QStringLiteral("message_id"), QStringLiteral("m1"));
    fields.insert(QStringLiteral("expiry"), QStringLiteral("2030-01-01"));
    const auto item = decode(fields);
    ASSERT_TRUE(item);
    EXPECT_DOUBLE_EQ(item->createdOn, 1700000000.5);
    EXPECT_EQ(item->createdDate->toMSecsSinceEpoch(), 1700000000500);
    EXPECT_TRUE(item->isRead);
    EXPECT_EQ(item->title.en, QStringLiteral("Renew"));
    EXPECT_EQ(item->type, NotificationType::temporary);
    EXPECT_EQ(item->campaignId, QStringLiteral("c1"));
    EXPECT_EQ(item->messageId, QStringLiteral("m1"));
    EXPECT_FALSE(item->id);
    ASSERT_TRUE(item->ctaPrimary && item->ctaTertiary);
    EXPECT_EQ(item->ctaPrimary->action, ActionArgs::OPEN_URL);
    EXPECT_EQ(item->ctaTertiary->action, ActionArgs::OPEN_SCREEN);
    EXPECT_FALSE(item->ctaPrimary->type);
}

TEST(NotificationItemDecoding, LenientAndStrictFieldsTable) {
    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> edit;
        bool decodes;
    };
    const Case cases[] = {
        {"no created_on", [](QJsonObject& f) { f.remove(QStringLiteral("created_on")); }, true},
        {"null created_on", [](QJsonObject& f) { f.insert(QStringLiteral("created_on"), QJsonValue()); }, true},
        {"no cta_primary", [](QJsonObject& f) { f.remove(QStringLiteral("cta_primary")); }, false},
        {"no cta_tertiary", [](QJsonObject& f) { f.remove(QStringLiteral("cta_tertiary")); }, false},
        {"is_read as 1", [](QJsonObject& f) { f.insert(QStringLiteral("is_read"), 1); }, false},
        {"expiry as a number", [](QJsonObject& f) { f.insert(QStringLiteral("expiry"), 5); }, false},
        {"no title", [](QJsonObject& f) { f.remove(QStringLiteral("title")); }, false},
        {"title without en", [](QJsonObject& f) {
             f.insert(QStringLiteral("title"), QJsonObject{{QStringLiteral("de"), QStringLiteral("x")}});
         }, false},
        {"a key id is ignored", [](QJsonObject& f) { f.insert(QStringLiteral("id"), QStringLiteral("x")); }, true},
        {"unknown action", [](QJsonObject& f) { f.insert(QStringLiteral("cta_primary"), cta(QStringLiteral("A"), QStringLiteral("Open-URL"))); }, true},
    };
    for (const Case& c : cases) {
        QJsonObject fields = document(QStringLiteral("T"), 10);
        c.edit(fields);
        const auto item = decode(fields);
        EXPECT_EQ(bool(item), c.decodes) << c.name;
        if (item) {
            EXPECT_FALSE(item->id) << c.name;
        }
    }
    QJsonObject undated = document(QStringLiteral("T"), 10);
    undated.remove(QStringLiteral("created_on"));
    EXPECT_EQ(decode(undated)->createdDate->toMSecsSinceEpoch(), 0);
    QJsonObject oddAction = document(QStringLiteral("T"), 10);
    oddAction.insert(QStringLiteral("cta_primary"), cta(QStringLiteral("A"), QStringLiteral("Open-URL")));
    EXPECT_FALSE(decode(oddAction)->ctaPrimary->action);
}

TEST(NotificationItemDecoding, OnlyExactlyTemporaryIsTemporary) {
    for (const char* text : {"Temporary", "persistent", "other", ""}) {
        const auto item = decode(document(QStringLiteral("T"), 1, false, QString::fromLatin1(text)));
        ASSERT_TRUE(item) << text;
        EXPECT_EQ(item->type, NotificationType::persistent) << text;
    }
}

// A creation time far outside the calendar must not overflow: it saturates.
TEST(NotificationItemDecoding, AbsurdCreationTimesSaturate) {
    for (double seconds : {1e300, -1e300, 9.3e15}) {
        const auto item = decode(document(QStringLiteral("T"), seconds));
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->createdDate);
        EXPECT_TRUE(item->createdDate->isValid()) << seconds;
    }
}

TEST(NotificationTranslation, LanguageChoiceTable) {
    QJsonObject fields{{QStringLiteral("en"), QStringLiteral("Hello")},
                       {QStringLiteral("de"), QString()},
                       {QStringLiteral("fr"), QStringLiteral("Bonjour")},
                       {QStringLiteral("pt"), QStringLiteral("Olá")},
                       {QStringLiteral("zh"), QStringLiteral("你好")}};
    const auto t = JsonDecoder::decodeValue<NotificationStringTranslation>(fields);
    ASSERT_TRUE(t);
    struct Case {
        QStringList localizations;
        QString expected;
    };
    const Case cases[] = {
        {{}, QStringLiteral("Hello")},
        {{QStringLiteral("fr")}, QStringLiteral("Bonjour")},
        {{QStringLiteral("de")}, QStringLiteral("Hello")},          // empty text falls back
        {{QStringLiteral("es")}, QStringLiteral("Hello")},          // absent: copied from English
        {{QStringLiteral("pt-BR")}, QStringLiteral("Olá")},
        {{QStringLiteral("pt")}, QStringLiteral("Hello")},
        {{QStringLiteral("pt-PT")}, QStringLiteral("Hello")},
        {{QStringLiteral("zh-Hans")}, QStringLiteral("你好")},
        {{QStringLiteral("zh-Hant")}, QStringLiteral("Hello")},
        {{QStringLiteral("en-GB"), QStringLiteral("fr")}, QStringLiteral("Hello")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t->text(c.localizations), c.expected) << c.localizations.join(QLatin1Char(',')).toStdString();

    const auto onlyEmptyEnglish =
        JsonDecoder::decodeValue<NotificationStringTranslation>(QJsonObject{{QStringLiteral("en"), QString()}});
    EXPECT_EQ(onlyEmptyEnglish->text({QStringLiteral("fr")}), QString());
}

TEST(NotificationExpiry, ReadsDatesAndTimes) {
    const QDateTime now = QDateTime(QDate(2027, 3, 10), QTime(12, 0), Qt::UTC);
    struct Case {
        std::optional<QString> expiry;
        bool expired;
    };
    const Case cases[] = {
        {std::nullopt, false},
        {QStringLiteral("not a date"), false},
        {QStringLiteral("2027-03-09"), true},
        {QStringLiteral("2027-03-10"), false},            // lasts to the end of the day
        {QStringLiteral("2027-03-10T11:59:59Z"), true},
        {QStringLiteral("2027-03-10T12:00:01"), false},   // no offset: UTC
        {QStringLiteral("2027-03-10T13:30:00+02:00"), true},
    };
    for (const Case& c : cases) {
        NotificationItem item;
        item.expiry = c.expiry;
        EXPECT_EQ(item.isExpired(now), c.expired) << c.expiry.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(NotificationImages, CategoriesMatchExactly) {
    EXPECT_EQ(ncImagesFromRawValue(QStringLiteral("on_boarding")), NCImages::Onboarding);
    EXPECT_FALSE(ncImagesFromRawValue(QStringLiteral("Billing")));
    for (NCImages each : {NCImages::Account, NCImages::Billing, NCImages::Feedback, NCImages::Marketing,
                          NCImages::Onboarding, NCImages::Close, NCImages::CloseSelected, NCImages::Default})
        EXPECT_FALSE(image(each).isNull()) << rawValue(each).toStdString();
}

} // namespace
