// The engine's small value types: raw values, byte counts, connection ids
// and the row's field access by name.
#include <ConnectionIdGenerator.h>
#include <Keel.h>
#include <KeelConnectionState.h>
#include <ManualClock.h>

#include <gtest/gtest.h>

#include <climits>

TEST(EngineRecordsTest, ConnectionStatesFromRawValues) {
    for (qint64 raw = 0; raw <= 6; ++raw) {
        ASSERT_TRUE(keelConnectionStateFromRawValue(raw).has_value()) << raw;
        EXPECT_EQ(static_cast<qint64>(*keelConnectionStateFromRawValue(raw)), raw);
    }
    EXPECT_EQ(keelConnectionStateFromRawValue(3), KeelConnectionState::Disconnected);
    for (qint64 raw : {-1LL, 7LL, static_cast<qint64>(INT_MAX) + 1}) {
        EXPECT_FALSE(keelConnectionStateFromRawValue(raw).has_value()) << raw;
    }
    EXPECT_FALSE(Keel::fromRawValue<Keel::SelectedInterface>(QStringLiteral("recent")).has_value());
    EXPECT_EQ(Keel::fromRawValue<Keel::SelectedInterface>(QStringLiteral("SwitchServer")),
              Keel::SelectedInterface::SwitchServer);
}

TEST(EngineRecordsTest, ConnectViaOfEachLocationType) {
    using T = KeelDataFetcher::ServerType;
    using V = Keel::ConnectVia;
    const std::pair<T, V> cases[] = {
        {T::Country, V::Country},         {T::City, V::City},         {T::FastestServer, V::SmartConnect},
        {T::DedicatedIp, V::DedicatedIp}, {T::Shortcut, V::Shortcut},
    };
    for (const auto& [type, via] : cases)
        EXPECT_EQ(Keel::connectVia(type), via);
}

TEST(EngineRecordsTest, ByteCountsTakeTheLargestUnitBelow1024) {
    using U = Keel::ByteUnit;
    struct Case {
        quint64 count;
        U unit;
        double value;
    };
    const quint64 KiB = 1024, MiB = KiB * KiB, GiB = MiB * KiB, TiB = GiB * KiB;
    const Case cases[] = {
        {0, U::B, 0},
        {1023, U::B, 1023},
        {1024, U::KB, 1},
        {MiB - 1, U::KB, static_cast<double>(MiB - 1) / KiB},
        {MiB, U::MB, 1},
        {1572864, U::MB, 1.5},
        {GiB - 1, U::MB, static_cast<double>(GiB - 1) / MiB},
        {GiB, U::GB, 1},
        {TiB - 1, U::GB, static_cast<double>(TiB - 1) / GiB},
        {TiB, U::TB, 1},
        {5 * 1024 * TiB, U::TB, 5120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const Keel::ByteCount count = Keel::formatByteCount(c.count);
        EXPECT_EQ(count.unit, c.unit);
        EXPECT_DOUBLE_EQ(count.value, c.value);
    }
    const auto [received, sent] = Keel::formatByteCount(1572864, 1023);
    EXPECT_EQ(received, (Keel::ByteCount{U::MB, 1.5}));
    EXPECT_EQ(sent, (Keel::ByteCount{U::B, 1023}));
    EXPECT_EQ(Keel::unitName(U::MB), QStringLiteral("MB"));
}

TEST(EngineRecordsTest, ConnectionIdsCountSecondsSince2001AndOnlyGrow) {
    ManualClock clock(QDateTime::fromSecsSinceEpoch(978307200 + 86400, Qt::UTC));
    UserDefaults defaults;
    const ConnectionIdGenerator generator(defaults, clock);

    EXPECT_EQ(generator.storeNew(), QStringLiteral("86400.000000"));
    EXPECT_EQ(generator.storeNew(), QStringLiteral("86400.000001"));
    clock.advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(generator.storeNew(), QStringLiteral("86401.500000"));
    EXPECT_EQ(defaults.string(QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey)),
              QStringLiteral("86401.500000"));

    // An id stored ahead of the clock (another device's clock, a clock set
    // back) is still passed.
    defaults.setString(QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey),
                       QStringLiteral("99999999.999999"));
    EXPECT_EQ(generator.storeNew(), QStringLiteral("100000000.000000"));
    // Text of any other shape does not hold the clock back.
    defaults.setString(QString::fromLatin1(AppPreferences::OnGoingConnectionIdKey), QStringLiteral("abc"));
    EXPECT_EQ(generator.storeNew(), QStringLiteral("86401.500000"));

    EXPECT_EQ(ConnectionIdGenerator::parse(QStringLiteral("-0.000002")), -2);
    EXPECT_EQ(ConnectionIdGenerator::format(-2), QStringLiteral("-0.000002"));
    for (const QString& text :
         {QStringLiteral("1.5"), QStringLiteral("1,000000"), QString(), QStringLiteral("1.0000000")}) {
        EXPECT_FALSE(ConnectionIdGenerator::parse(text).has_value()) << text.toStdString();
    }
}

TEST(EngineRecordsTest, RowsAnswerByFieldName) {
    KeelDataFetcher::Server row(QStringLiteral("DE"), QStringLiteral("Germany"),
                                KeelDataFetcher::ServerType::Country, QStringLiteral("DE"));
    EXPECT_EQ(row.value(u"latency"), QVariant(INT_MAX));
    row.priority = 90;
    row.p2p = true;
    EXPECT_EQ(row.value(u"name"), QVariant(QStringLiteral("Germany")));
    EXPECT_EQ(row.value(u"code"), QVariant(QStringLiteral("DE")));
    EXPECT_EQ(row.value(u"priority"), QVariant(90));
    EXPECT_EQ(row.value(u"p2p"), QVariant(true));
    EXPECT_EQ(row.value(u"type"), QVariant(0));
    EXPECT_FALSE(row.value(u"servers").isValid());
}
