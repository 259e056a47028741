#include "KeelDataFetcherServer.h"
#include "KeelTypes.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Server = KeelDataFetcherTypes::Server;
using ServerType = KeelDataFetcherTypes::ServerType;

std::optional<Server> decode(const QJsonObject& json) {
    return JsonDecoder::decodeValue<Server>(json);
}

TEST(ServerRecordJsonTest, MinimalRowTakesTheDefaults) {
    const auto server = decode(QJsonObject{{"id", "FR"}, {"name", "France"}, {"type", 0}});
    ASSERT_TRUE(server);
    EXPECT_EQ(server->type, ServerType::Country);
    EXPECT_EQ(server->code, QString());
    EXPECT_EQ(server->ip, QString());
    EXPECT_FALSE(server->hosts);
    EXPECT_FALSE(server->servers);
    EXPECT_FALSE(server->features);
    EXPECT_FALSE(server->protocols);
    EXPECT_FALSE(server->dataCenters);
    EXPECT_FALSE(server->favorite);
    EXPECT_EQ(server->latency, INT_MAX);
    EXPECT_EQ(server->priority, 0);
    EXPECT_FALSE(server->p2p);
    EXPECT_FALSE(server->isQuantumResistant);

    const Server built(QStringLiteral("FR"), QStringLiteral("France"), ServerType::Country,
                       QStringLiteral("FR"));
    EXPECT_EQ(built.latency, INT_MAX);
    EXPECT_FALSE(built.features);
}

TEST(ServerRecordJsonTest, FullRowRoundTrips) {
    Server country(QStringLiteral("DE"), QStringLiteral("Germany"), ServerType::Country, QStringLiteral("DE"),
                   QStringList{QStringLiteral("p2p"), QStringLiteral("PF")});
    country.protocols = QList<VPNProtocol>{VPNProtocol::IKEv2, VPNProtocol::WireGuard};
    country.favorite = true;
    country.latency = 23;
    country.priority = 5;
    country.p2p = true;
    country.isQuantumResistant = true;
    KeelDataFetcherTypes::DataCenter center(QStringLiteral("de-fra-01"), QStringLiteral("Frankfurt 1"));
    center.latency = 21;
    center.protocols = QList<VPNProtocol>{VPNProtocol::UDP};
    center.isObfuscated = true;
    country.dataCenters = QList<KeelDataFetcherTypes::DataCenter>{center};
    country.servers = QList<std::shared_ptr<Server>>{std::make_shared<Server>(
        QStringLiteral("101"), QStringLiteral("Berlin"), ServerType::City, QStringLiteral("DE"))};
    country.hosts = QList<DedicatedIPHost>{{QStringLiteral("de1.example"), QStringLiteral("IKEV"),
                                            QStringLiteral("dedicated"), QStringLiteral("500")}};

    const QJsonObject json = country.encode();
    EXPECT_EQ(json.value("type"), 0);
    EXPECT_EQ(json.value("protocols"), (QJsonArray{1, 4}));
    EXPECT_EQ(json.value("hosts").toArray().first().toObject().keys(),
              (QStringList{"dns", "port_number", "protocol", "server_type"}));

    const auto back = decode(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->encode(), json);
    EXPECT_EQ(back->servers->first()->name, QStringLiteral("Berlin"));
    EXPECT_EQ(back->dataCenters->first(), center);
    EXPECT_EQ(back->hosts->first().serverProtocol, QStringLiteral("IKEV"));
}

TEST(ServerRecordJsonTest, StrictFieldsFailTheWholeRow) {
    const QJsonObject base{{"id", "101"}, {"name", "Berlin"}, {"type", 1}};
    const struct {
        const char* what;
        std::function<void(QJsonObject&)> change;
    } cases[] = {
        {"no id", [](QJsonObject& j) { j.remove("id"); }},
        {"no name", [](QJsonObject& j) { j.remove("name"); }},
        {"no type", [](QJsonObject& j) { j.remove("type"); }},
        {"type 7", [](QJsonObject& j) { j.insert("type", 7); }},
        {"type as text", [](QJsonObject& j) { j.insert("type", "City"); }},
        {"protocol 9",
         [](QJsonObject& j) {
             j.insert("protocols", QJsonArray{0, 9});
         }},
        {"protocol as text", [](QJsonObject& j) { j.insert("protocols", QJsonArray{"IKEV"}); }},
        {"host without port",
         [](QJsonObject& j) {
             j.insert("hosts",
                      QJsonArray{QJsonObject{{"dns", "a"}, {"protocol", "UDP"}, {"server_type", "x"}}});
         }},
        {"numeric port",
         [](QJsonObject& j) {
             j.insert("hosts",
                      QJsonArray{QJsonObject{
                          {"dns", "a"}, {"protocol", "UDP"}, {"server_type", "x"}, {"port_number", 443}}});
         }},
        {"latency beyond int", [](QJsonObject& j) { j.insert("latency", 1e12); }},
        {"bad city row",
         [](QJsonObject& j) {
             j.insert("servers", QJsonArray{QJsonObject{{"id", "1"}}});
         }},
        {"data centre without name",
         [](QJsonObject& j) {
             j.insert("dataCenters", QJsonArray{QJsonObject{{"id", "x"}}});
         }},
    };
    ASSERT_TRUE(decode(base));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QJsonObject json = base;
        c.change(json);
        EXPECT_FALSE(decode(json));
    }
}

TEST(KeelTypesRecordTest, RawValuesAreTheCaseNames) {
    EXPECT_EQ(KeelTypes::rawValue(KeelTypes::ConnectVia::DedicatedIp), QStringLiteral("DedicatedIp"));
    EXPECT_EQ(KeelTypes::rawValue(KeelTypes::SelectedInterface::SwitchServer),
              QStringLiteral("SwitchServer"));
    EXPECT_EQ(KeelTypes::rawValue(KeelTypes::SelectedInterfaceScreen::ConnectionProtocol),
              QStringLiteral("ConnectionProtocol"));
    EXPECT_EQ(KeelTypes::rawValue(KeelTypes::ConnectionInitiatedBy::AutoConnectOnLaunch),
              QStringLiteral("AutoConnectOnLaunch"));

    for (auto via : KeelTypes::allCases<KeelTypes::ConnectVia>()) {
        EXPECT_EQ(KeelTypes::fromRawValue<KeelTypes::ConnectVia>(KeelTypes::rawValue(via)), via);
    }
    for (auto screen : KeelTypes::allCases<KeelTypes::SelectedInterfaceScreen>()) {
        EXPECT_EQ(KeelTypes::fromRawValue<KeelTypes::SelectedInterfaceScreen>(KeelTypes::rawValue(screen)),
                  screen);
    }
    EXPECT_EQ(KeelTypes::allCases<KeelTypes::SelectedInterface>().size(), 12);
    EXPECT_EQ(static_cast<int>(KeelTypes::allCases<KeelTypes::SelectedInterface>().at(11)),
              static_cast<int>(KeelTypes::SelectedInterface::Support));

    EXPECT_FALSE(KeelTypes::fromRawValue<KeelTypes::SelectedInterface>(QStringLiteral("Sidebar")));
    EXPECT_FALSE(KeelTypes::fromRawValue<KeelTypes::ConnectVia>(QStringLiteral("country")));
    EXPECT_FALSE(KeelTypes::fromRawValue<KeelTypes::ConnectionInitiatedBy>(QString()));

    EXPECT_EQ(KeelDataFetcherTypes::serverTypeFromRawValue(2), ServerType::FastestServer);
    EXPECT_FALSE(KeelDataFetcherTypes::serverTypeFromRawValue(5));
    EXPECT_FALSE(KeelDataFetcherTypes::serverTypeFromRawValue(-1));
}

} // namespace
