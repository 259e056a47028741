#include "JsonDecoder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Server {
    QString name;
    qint64 port = 0;
    std::optional<QString> note;

    static Server decode(JsonDecoder& d) {
        Server s;
        s.name = d.string(QStringLiteral("name"));
        s.port = d.integer(QStringLiteral("port"));
        s.note = d.optionalString(QStringLiteral("note"));
        return s;
    }
    QJsonObject encode() const {
        QJsonObject o{{QStringLiteral("name"), name}, {QStringLiteral("port"), port}};
        if (note)
            o.insert(QStringLiteral("note"), *note);
        return o;
    }
    bool operator==(const Server&) const = default;
};

struct Region {
    QString id;
    Server primary;
    QList<Server> servers;
    std::optional<Server> backup;

    static Region decode(JsonDecoder& d) {
        Region r;
        r.id = d.string(QStringLiteral("id"));
        r.primary = d.record<Server>(QStringLiteral("primary"));
        r.servers = d.list<Server>(QStringLiteral("servers"));
        r.backup = d.optionalRecord<Server>(QStringLiteral("backup"));
        return r;
    }
};

QJsonObject parse(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// One reader per kind, required or optional; true when it produced a value.
using Reader = std::function<bool(JsonDecoder&, bool optional)>;

template <typename Required, typename Optional> Reader reader(Required required, Optional optional) {
    return [required, optional](JsonDecoder& d, bool isOptional) {
        const QString key = QStringLiteral("f");
        if (isOptional)
            return (d.*optional)(key).has_value();
        (d.*required)(key);
        return d.ok();
    };
}

struct KindCase {
    const char* kind;
    const char* expects; // as the error names it
    const char* good;
    const char* wrong;
    const char* wrongMessage;
    Reader read;
};

const KindCase kKindCases[] = {
    {"text", "text", "\"hello\"", "5", "f: expected text, got a number",
     reader(&JsonDecoder::string, &JsonDecoder::optionalString)},
    {"integer", "an integer", "42", "\"42\"", "f: expected an integer, got text",
     reader(&JsonDecoder::integer, &JsonDecoder::optionalInteger)},
    {"number", "a number", "2.5", "true", "f: expected a number, got a Boolean",
     reader(&JsonDecoder::number, &JsonDecoder::optionalNumber)},
    {"Boolean", "a Boolean", "false", "0", "f: expected a Boolean, got a number",
     reader(&JsonDecoder::boolean, &JsonDecoder::optionalBoolean)},
    {"object", "an object", "{}", "[]", "f: expected an object, got an array",
     reader(&JsonDecoder::object, &JsonDecoder::optionalObject)},
    {"array", "an array", "[1]", "{}", "f: expected an array, got an object",
     reader(&JsonDecoder::array, &JsonDecoder::optionalArray)},
    {"text list", "an array of text", "[\"a\", \"b\"]", "\"a\"", "f: expected an array of text, got text",
     reader(&JsonDecoder::stringList, &JsonDecoder::optionalStringList)},
};

QJsonObject withField(const char* value) {
    if (value == nullptr)
        return {};
    return parse((std::string("{\"f\": ") + value + "}").c_str());
}

TEST(JsonDecoderKinds, RequiredAndOptionalFieldsOfEveryKind) {
    struct Situation {
        const char* name;
        std::function<const char*(const KindCase&)> value; // nullptr: field absent
        bool optional;
        bool expectOk;
        bool expectValue;
        std::function<QString(const KindCase&)> expectError;
    };
    const auto none = [](const KindCase&) { return QString(); };
    const Situation situations[] = {
        {"required present", [](const KindCase& k) { return k.good; }, false, true, true, none},
        {"required absent", [](const KindCase&) -> const char* { return nullptr; }, false, false, false,
         [](const KindCase&) { return QStringLiteral("f: missing"); }},
        {"required null", [](const KindCase&) { return "null"; }, false, false, false,
         [](const KindCase& k) {
             return QStringLiteral("f: expected %1, got null").arg(QLatin1String(k.expects));
         }},
        {"required mistyped", [](const KindCase& k) { return k.wrong; }, false, false, false,
         [](const KindCase& k) { return QString::fromUtf8(k.wrongMessage); }},
        {"optional present", [](const KindCase& k) { return k.good; }, true, true, true, none},
        {"optional absent", [](const KindCase&) -> const char* { return nullptr; }, true, true, false, none},
        {"optional null", [](const KindCase&) { return "null"; }, true, true, false, none},
        {"optional mistyped", [](const KindCase& k) { return k.wrong; }, true, false, false,
         [](const KindCase& k) { return QString::fromUtf8(k.wrongMessage); }},
    };
    for (const KindCase& kind : kKindCases) {
        for (const Situation& s : situations) {
            SCOPED_TRACE(std::string(kind.kind) + " / " + s.name);
            JsonDecoder d(withField(s.value(kind)));
            const bool produced = kind.read(d, s.optional);
            EXPECT_EQ(d.ok(), s.expectOk) << d.error().toStdString();
            if (s.optional) {
                EXPECT_EQ(produced, s.expectValue);
            }
            const QString expected = s.expectError(kind);
            EXPECT_EQ(d.error(), expected);
        }
    }
}

TEST(JsonDecoderKinds, IntegersMustBeWholeAndFitIn64Bits) {
    struct Case {
        const char* json;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"-17", -17},
        {"1.0", 1},
        {"1e3", 1000},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"1.5", std::nullopt},
        {"-0.25", std::nullopt},
        {"1e30", std::nullopt},
        {"9223372036854775808", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        JsonDecoder d(withField(c.json));
        const qint64 value = d.integer(QStringLiteral("f"));
        ASSERT_EQ(d.ok(), c.expected.has_value()) << d.error().toStdString();
        if (c.expected) {
            EXPECT_EQ(value, *c.expected);
        } else {
            EXPECT_TRUE(d.error().startsWith(QStringLiteral("f: expected an integer")))
                << d.error().toStdString();
        }
    }
}

TEST(JsonDecoderFailures, NestedRecordAndListFailuresCarryTheirPath) {
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"record field mistyped", R"({"id":"r","primary":{"name":"a","port":"80"},"servers":[]})",
         "primary.port: expected an integer, got text"},
        {"record missing", R"({"id":"r","servers":[]})", "primary: missing"},
        {"list element field missing",
         R"({"id":"r","primary":{"name":"a","port":1},"servers":[{"name":"b","port":2},{"port":3}]})",
         "servers[1].name: missing"},
        {"list element not an object", R"({"id":"r","primary":{"name":"a","port":1},"servers":[7]})",
         "servers[0]: expected an object"},
        {"list element fraction",
         R"({"id":"r","primary":{"name":"a","port":1},"servers":[{"name":"b","port":2.5}]})",
         "servers[0].port: expected an integer, got 2.5"},
        {"list null", R"({"id":"r","primary":{"name":"a","port":1},"servers":null})",
         "servers: expected an array, got null"},
        {"list absent", R"({"id":"r","primary":{"name":"a","port":1}})", "servers: missing"},
        {"optional record mistyped",
         R"({"id":"r","primary":{"name":"a","port":1},"servers":[],"backup":{"name":1,"port":1}})",
         "backup.name: expected text, got a number"},
        {"first failure wins", R"({"id":5,"primary":{"name":"a","port":"x"}})",
         "id: expected text, got a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto region = JsonDecoder::decodeData<Region>(QByteArray(c.json), &error);
        EXPECT_FALSE(region.has_value());
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
}

TEST(JsonDecoderFailures, AfterAFailureEveryReadGivesItsDefault) {
    JsonDecoder d(parse(R"({"a": 1, "b": "text", "c": true})"));
    EXPECT_EQ(d.string(QStringLiteral("a")), QString());
    EXPECT_EQ(d.string(QStringLiteral("b")), QString());
    EXPECT_FALSE(d.optionalBoolean(QStringLiteral("c")).has_value());
    d.fail(QStringLiteral("c"), QStringLiteral("later"));
    EXPECT_EQ(d.error(), QStringLiteral("a: expected text, got a number"));
    EXPECT_TRUE(d.contains(QStringLiteral("c")));
}

TEST(JsonDecoderFailures, TextListNamesTheBadElement) {
    JsonDecoder d(parse(R"({"tags": ["a", 2]})"), QStringLiteral("server"));
    EXPECT_TRUE(d.stringList(QStringLiteral("tags")).isEmpty());
    EXPECT_EQ(d.error(), QStringLiteral("server.tags[1]: expected text, got a number"));
}

TEST(JsonDecoderFailures, CustomFailureOfAnEnumeration) {
    JsonDecoder d(parse(R"({"kind": "weird"})"), QStringLiteral("item"));
    if (d.string(QStringLiteral("kind")) != QStringLiteral("known")) {
        d.fail(QStringLiteral("kind"), QStringLiteral("unknown value"));
    }
    EXPECT_EQ(d.error(), QStringLiteral("item.kind: unknown value"));
}

TEST(JsonDecoderDocuments, MalformedOrNonObjectTextIsRejectedAtTheRoot) {
    const char* texts[] = {"", "{\"name\": ", "[1, 2]", "\"text\"", "{\"name\":\"a\",\"port\":1} trailing"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        QString error;
        EXPECT_FALSE(JsonDecoder::decodeData<Server>(QByteArray(text), &error).has_value());
        EXPECT_TRUE(error.startsWith(QStringLiteral("<root>: "))) << error.toStdString();
    }
}

TEST(JsonDecoderDocuments, EncodedRecordsDecodeToTheSameRecord) {
    const Server servers[] = {
        {QStringLiteral("nyc-1"), 443, std::nullopt},
        {QStringLiteral("Zürich \"2\""), std::numeric_limits<qint64>::max(), QStringLiteral("")},
    };
    for (const Server& server : servers) {
        const QByteArray json = encodeJson(server);
        QString error;
        const auto decoded = JsonDecoder::decodeData<Server>(json, &error);
        ASSERT_TRUE(decoded.has_value()) << error.toStdString();
        EXPECT_EQ(*decoded, server);
    }
}

TEST(JsonDecoderDocuments, DecodeValueWithAPathPrefixesErrors) {
    QString error;
    const auto server = JsonDecoder::decodeValue<Server>(QJsonValue(parse(R"({"name":"a"})")), &error,
                                                         QStringLiteral("reply.server"));
    EXPECT_FALSE(server.has_value());
    EXPECT_EQ(error, QStringLiteral("reply.server.port: missing"));
}

} // namespace
