#include <KeelInventory.h>
#include <KeelInventoryGenerator.h>
#include <KeelProtocol.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A small valid inventory, changed by each failure case.
QJsonObject smallInventory() {
    return QJsonDocument::fromJson(R"({"formatVersion":1,"countries":[
      {"iso":"AA","name":"Aland","protocols":["IKEV"],"cities":[
        {"id":1,"name":"One","countryIso":"AA","dataCenters":[
          {"id":"a1","name":"a1","ip":"198.18.0.1","host":"a1","protocols":["IKEV"],"baseLatencyMs":5}]}]},
      {"iso":"BB","name":"Bland","cities":[
        {"id":2,"name":"Two","countryIso":"BB","dataCenters":[
          {"id":"b1","name":"b1","ip":"198.18.0.2","host":"b1","protocols":["IPSEC"],"baseLatencyMs":9}]}]}],
      "recommended":{"countryIso":"AA","cityId":1}})")
        .object();
}

QJsonObject countryAt(const QJsonObject& root, int index) {
    return root[QStringLiteral("countries")].toArray().at(index).toObject();
}

// Replaces country `index` of `root` by `country`.
void put(QJsonObject& root, int index, const QJsonObject& country) {
    QJsonArray countries = root[QStringLiteral("countries")].toArray();
    countries[index] = country;
    root[QStringLiteral("countries")] = countries;
}

QJsonObject firstCity(const QJsonObject& country) {
    return country[QStringLiteral("cities")].toArray().first().toObject();
}

QJsonObject withFirstCity(QJsonObject country, const QJsonObject& city) {
    QJsonArray cities = country[QStringLiteral("cities")].toArray();
    cities[0] = city;
    country[QStringLiteral("cities")] = cities;
    return country;
}

QJsonObject withFirstDataCentre(QJsonObject country, const QJsonObject& dc) {
    QJsonObject city = firstCity(country);
    QJsonArray centres = city[QStringLiteral("dataCenters")].toArray();
    centres[0] = dc;
    city[QStringLiteral("dataCenters")] = centres;
    return withFirstCity(country, city);
}

QJsonObject firstDataCentre(const QJsonObject& country) {
    return firstCity(country)[QStringLiteral("dataCenters")].toArray().first().toObject();
}

std::optional<KeelInventory> parse(const QJsonObject& root, QString* error = nullptr) {
    return KeelInventory::parse(QJsonDocument(root).toJson(QJsonDocument::Compact), error);
}

} // namespace

TEST(KeelInventory, TheBuiltInInventoryIsRealisticAndComplete) {
    QString error;
    const auto inventory = KeelInventory::loadFile(KeelInventory::builtInPath(), &error);
    ASSERT_TRUE(inventory.has_value()) << error.toStdString();
    int cities = 0;
    bool p2p = false, portForwarding = false, quantum = false, obfuscated = false, nonLatin = false;
    for (const KeelCountry& country : inventory->countries()) {
        p2p = p2p || country.features.contains(QStringLiteral("p2p"));
        portForwarding = portForwarding || country.features.contains(QStringLiteral("PF"));
        EXPECT_FALSE(country.latency.has_value());
        for (const KeelCity& city : country.cities) {
            ++cities;
            for (const QChar ch : city.name)
                nonLatin = nonLatin || ch.unicode() > 0x24F;
            for (const KeelDataCenter& dc : city.dataCenters) {
                quantum = quantum || dc.isQuantumResistant;
                obfuscated = obfuscated || dc.isObfuscated;
                EXPECT_FALSE(dc.latency.has_value());
            }
        }
    }
    EXPECT_GE(inventory->countries().size(), 36);
    EXPECT_GE(cities, 150);
    EXPECT_GE(inventory->dataCenterCount(), 300);
    EXPECT_TRUE(p2p && portForwarding && quantum && obfuscated && nonLatin);
    EXPECT_TRUE(inventory->recommended().city.has_value());
    EXPECT_TRUE(inventory->accounts().isEmpty()); // no built-in passwords

    const KeelDedicatedServer* dedicated =
        inventory->dedicatedServerForHost(QStringLiteral("US-DEDICATED-01.keel.example"));
    ASSERT_NE(dedicated, nullptr);
    ASSERT_EQ(dedicated->hosts.size(), 2);
    EXPECT_EQ(dedicated->hosts[0].protocolName, QStringLiteral("IKEV"));
    EXPECT_EQ(dedicated->hosts[1].protocolName, QStringLiteral("UDP"));
}

TEST(KeelInventory, IndexesCountriesCitiesAndLatencies) {
    const auto inventory = parse(smallInventory());
    ASSERT_TRUE(inventory.has_value());
    EXPECT_EQ(inventory->country(QStringLiteral("bb"))->name, QStringLiteral("Bland"));
    EXPECT_EQ(inventory->city(2)->name, QStringLiteral("Two"));
    EXPECT_EQ(inventory->city(3), nullptr);
    EXPECT_EQ(inventory->baseLatency(QStringLiteral("b1")), 9);
    EXPECT_EQ(inventory->baseLatency(QStringLiteral("zz")), std::nullopt);
    EXPECT_EQ(inventory->recommended().city->id, 1);
    EXPECT_EQ(inventory->dataCenterCount(), 2);
}

TEST(KeelInventory, RejectsInconsistentInventoriesWhole) {
    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> spoil;
        const char* errorPart;
    };
    const Case cases[] = {
        {"wrong format version", [](QJsonObject& r) { r[QStringLiteral("formatVersion")] = 2; },
         "formatVersion"},
        {"no countries", [](QJsonObject& r) { r.remove(QStringLiteral("countries")); }, "countries"},
        {"same country twice",
         [](QJsonObject& r) {
             QJsonObject b = countryAt(r, 1);
             b[QStringLiteral("iso")] = QStringLiteral("aa");
             put(r, 1, b);
         },
         "twice"},
        {"same city id twice",
         [](QJsonObject& r) {
             QJsonObject b = countryAt(r, 1);
             QJsonObject city = firstCity(b);
             city[QStringLiteral("id")] = 1;
             put(r, 1, withFirstCity(b, city));
         },
         "city 1"},
        {"same data centre twice",
         [](QJsonObject& r) {
             QJsonObject b = countryAt(r, 1);
             QJsonObject dc = firstDataCentre(b);
             dc[QStringLiteral("id")] = QStringLiteral("a1");
             put(r, 1, withFirstDataCentre(b, dc));
         },
         "a1"},
        {"city in another country",
         [](QJsonObject& r) {
             QJsonObject b = countryAt(r, 1);
             QJsonObject city = firstCity(b);
             city[QStringLiteral("countryIso")] = QStringLiteral("AA");
             put(r, 1, withFirstCity(b, city));
         },
         "city 2"},
        {"unknown protocol",
         [](QJsonObject& r) {
             QJsonObject b = countryAt(r, 1);
             QJsonObject dc = firstDataCentre(b);
             dc[QStringLiteral("protocols")] = QJsonArray{QStringLiteral("PPTP")};
             put(r, 1, withFirstDataCentre(b, dc));
         },
         "PPTP"},
        {"no base latency",
         [](QJsonObject& r) {
             QJsonObject b = countryAt(r, 1);
             QJsonObject dc = firstDataCentre(b);
             dc.remove(QStringLiteral("baseLatencyMs"));
             put(r, 1, withFirstDataCentre(b, dc));
         },
         "baseLatencyMs"},
        {"zero base latency",
         [](QJsonObject& r) {
             QJsonObject b = countryAt(r, 1);
             QJsonObject dc = firstDataCentre(b);
             dc[QStringLiteral("baseLatencyMs")] = 0;
             put(r, 1, withFirstDataCentre(b, dc));
         },
         "baseLatencyMs"},
        {"recommended city elsewhere",
         [](QJsonObject& r) {
             r[QStringLiteral("recommended")] = QJsonObject{{"countryIso", "BB"}, {"cityId", 1}};
         },
         "recommended"},
        {"recommended country unknown",
         [](QJsonObject& r) {
             r[QStringLiteral("recommended")] = QJsonObject{{"countryIso", "ZZ"}};
         },
         "recommended"},
        {"account with a clear password",
         [](QJsonObject& r) {
             r[QStringLiteral("accounts")] =
                 QJsonArray{QJsonObject{{"username", "u"}, {"passwordSha256", "hunter2"}}};
         },
         "passwordSha256"},
        {"dedicated host with an unknown protocol",
         [](QJsonObject& r) {
             r[QStringLiteral("dedicatedServers")] =
                 QJsonArray{QJsonObject{{"ip", "198.19.0.1"},
                                        {"countryIso", "AA"},
                                        {"hosts", QJsonArray{QJsonObject{{"dns", "d"}, {"protocol", "X"}}}}}};
         },
         "protocol"},
        {"extension outcome out of range",
         [](QJsonObject& r) {
             r[QStringLiteral("faults")] = QJsonObject{
                 {"extensionOutcomes", QJsonObject{{"com.example.x", QJsonObject{{"status", 9}}}}}};
         },
         "status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject root = smallInventory();
        c.spoil(root);
        QString error;
        EXPECT_FALSE(parse(root, &error).has_value());
        EXPECT_TRUE(error.contains(QLatin1String(c.errorPart))) << error.toStdString();
    }
}

TEST(KeelInventory, TheEnvironmentNamesAnotherInventoryAndABadOneFallsBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.json"));
    const QString bad = dir.filePath(QStringLiteral("bad.json"));
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::WriteOnly));
    goodFile.write(QJsonDocument(smallInventory()).toJson());
    goodFile.close();
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    badFile.write("{\"formatVersion\": 1, \"countries\": [");
    badFile.close();
    const int builtIn = KeelInventory::loadFile(KeelInventory::builtInPath())->dataCenterCount();

    struct Case {
        const char* name;
        QString path;
        int dataCentres;
    };
    const Case cases[] = {
        {"unset", QString(), builtIn},
        {"a good file", good, 2},
        {"a truncated file", bad, builtIn},
        {"a missing file", dir.filePath(QStringLiteral("missing.json")), builtIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path.isEmpty()) {
            qunsetenv(KeelInventory::environmentVariable());
        } else {
            qputenv(KeelInventory::environmentVariable(), c.path.toUtf8());
        }
        EXPECT_EQ(KeelInventory::loadDefault()->dataCenterCount(), c.dataCentres);
    }
    qunsetenv(KeelInventory::environmentVariable());
}

TEST(KeelInventoryGenerator, WritesValidReproducibleInventoriesOfTheAskedSize) {
    KeelInventoryGenerator::Options options;
    options.dataCenters = 2500;
    options.seed = 7;
    const QByteArray json = KeelInventoryGenerator::generateJson(options);
    EXPECT_EQ(KeelInventoryGenerator::generateJson(options), json);
    options.seed = 8;
    EXPECT_NE(KeelInventoryGenerator::generateJson(options), json);

    QString error;
    const auto inventory = KeelInventory::parse(json, &error);
    ASSERT_TRUE(inventory.has_value()) << error.toStdString();
    EXPECT_EQ(inventory->dataCenterCount(), 2500);
    EXPECT_GT(inventory->countries().size(), 10);
    EXPECT_TRUE(inventory->recommended().city.has_value());
}
