#include "ServerValueTransformers.h"
#include "KeelDataFetcherServer.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using Server = KeelDataFetcherTypes::Server;
using ServerType = KeelDataFetcherTypes::ServerType;

namespace {

Server row(ServerType type, int latency = INT_MAX) {
    Server server(QStringLiteral("id"), QStringLiteral("Frankfurt"), type, QStringLiteral("DE"));
    server.ip = QStringLiteral("203.0.113.7");
    server.latency = latency;
    return server;
}

} // namespace

TEST(ServerValueTransformersTest, PingLabel) {
    struct Case {
        QVariant input;
        QString text;
    };
    const Case cases[] = {
        {QVariant::fromValue(row(ServerType::Country, 42)), QStringLiteral("42ms")},
        {QVariant::fromValue(std::make_shared<Server>(row(ServerType::City, 7))), QStringLiteral("7ms")},
        {QVariant::fromValue(row(ServerType::Country, -1)), QStringLiteral("-1ms")},
        {QVariant::fromValue(row(ServerType::Country, 0)), QStringLiteral("-----")},
        {QVariant::fromValue(row(ServerType::Country, INT_MAX)), QStringLiteral("-----")},
        {QVariant::fromValue(std::shared_ptr<Server>()), QStringLiteral("-----")},
        {QVariant(), QStringLiteral("-----")},
        {QVariant(42), QStringLiteral("-----")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerValueTransformers::pingLabel(c.input).toString(), c.text) << c.text.toStdString();
}

TEST(ServerValueTransformersTest, ServerName) {
    struct Case {
        ServerType type;
        QString name;
    };
    for (const Case& c : {Case{ServerType::City, QStringLiteral("Frankfurt, DE")},
                          Case{ServerType::DedicatedIp, QStringLiteral("203.0.113.7")},
                          Case{ServerType::Country, QStringLiteral("Frankfurt")},
                          Case{ServerType::FastestServer, QStringLiteral("Frankfurt")},
                          Case{ServerType::Shortcut, QStringLiteral("Frankfurt")}}) {
        EXPECT_EQ(ServerValueTransformers::serverName(QVariant::fromValue(row(c.type))).toString(), c.name);
        EXPECT_EQ(
            ServerValueTransformers::serverName(QVariant::fromValue(std::make_shared<Server>(row(c.type))))
                .toString(),
            c.name);
    }
    EXPECT_FALSE(ServerValueTransformers::serverName(QVariant()).isValid());
    EXPECT_FALSE(ServerValueTransformers::serverName(QStringLiteral("Frankfurt")).isValid());
}
