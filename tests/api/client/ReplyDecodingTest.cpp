#include "ApiFixture.h"
#include "HttpResponseModel.h"
#include "ProfileResponseModel.h"
#include "ReplyDecoder.h"
#include "SupportAPIResponseModel.h"
#include "WaitUntil.h"

#include <QJsonArray>

#include <functional>

namespace {

// What a caller sees of a result, for comparison.
struct Outcome {
    bool success = false;
    qint64 code = 0;         // of the error
    QString description;     // of the error
    QString innermostDomain; // of the error chain's end
    qint64 innermostCode = 0;

    static Outcome ok() { return Outcome{true, 0, {}, {}, 0}; }
    static Outcome error(qint64 code, const char* innermostDomain, qint64 innermostCode,
                         QString description = {}) {
        return Outcome{false, code, std::move(description), QLatin1String(innermostDomain), innermostCode};
    }
};

template <typename T> Outcome outcomeOf(const ApiResult<T>& result) {
    if (result.isSuccess())
        return Outcome::ok();
    const RequestError& inner = result.error().innermost();
    return Outcome{false, result.error().code, result.error().localizedDescription, inner.domain, inner.code};
}

using Decode = std::function<Outcome(const ReplyDecoder&, const DataResponse&, Host)>;

template <typename T> Decode as() {
    return [](const ReplyDecoder& decoder, const DataResponse& response, Host host) {
        return outcomeOf(decoder.result<T>(response, host));
    };
}

QByteArray json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject header(int code = 200, const char* message = "ok") {
    return QJsonObject{{"response_code", code}, {"message", message}};
}

QJsonObject validProfile() {
    return QJsonObject{
        {"client_name", "Alice"},
        {"email", "alice@example.com"},
        {"phone_number", ""},
        {"signup_date", "2020-01-01"},
        {"billing_cycle", "Monthly"},
        {"expiry_date", "2031-01-01"},
        {"status", "Active"},
        {"vpn_username", "vpn1"},
        {"client_type", "Paid"},
        {"payment_gateway",
         QJsonObject{{"name", "card"}, {"recurring_gateway", 1}, {"auto_recurring", 1}, {"sku", "m1"}}}};
}

const char* const Client = "HarborlineVPNError";
const char* const Json = "hv.json";

struct Case {
    const char* name;
    Host host;
    std::optional<int> status;
    bool transportFailure;
    QByteArray data;
    Decode decode;
    Outcome expected;
    bool reported;
};

TEST(ReplyDecodingTest, EnvelopesAndStatusesGiveTheCallerTheRecordOrTheRightError) {
    using Support = SupportAPIResponseModel;
    const QString url = QStringLiteral("https://api.test/HarborlineVPN/ticket/create?username=v1");
    const Case cases[] = {
        {"body present", Host::DialerGateway, 200, false,
         json({{"header", header()}, {"body", QJsonObject{{"tid", "T-1"}}}}), as<Support>(), Outcome::ok(),
         false},
        {"no body key", Host::DialerGateway, 200, false, json({{"header", header()}}), as<Support>(),
         Outcome::error(-1, Client, -1), true},
        {"body null", Host::DialerGateway, 200, false,
         json({{"header", header()}, {"body", QJsonValue::Null}}), as<Support>(),
         Outcome::error(4865, Json, 4865), true},
        {"body array", Host::DialerGateway, 200, false, json({{"header", header()}, {"body", QJsonArray{}}}),
         as<Support>(), Outcome::error(4865, Json, 4865), true},
        {"body string", Host::DialerGateway, 200, false, json({{"header", header()}, {"body", "x"}}),
         as<Support>(), Outcome::error(4865, Json, 4865), true},
        {"empty body, all fields optional", Host::DialerGateway, 200, false,
         json({{"header", header()}, {"body", QJsonObject{}}}), as<Support>(), Outcome::ok(), false},
        {"empty body, required fields", Host::DialerGateway, 200, false,
         json({{"header", header()}, {"body", QJsonObject{}}}), as<ProfileResponseModel>(),
         Outcome::error(-1, Client, -1), true},
        {"only unknown keys", Host::DialerGateway, 200, false,
         json({{"header", header()}, {"body", QJsonObject{{"other", 1}}}}), as<ProfileResponseModel>(),
         Outcome::error(-1, Client, -1), true},
        {"known key of the wrong type", Host::DialerGateway, 200, false,
         json({{"header", header()}, {"body", QJsonObject{{"tid", 5}}}}), as<Support>(),
         Outcome::error(4865, Json, 4865), true},
        {"response code 201", Host::DialerGateway, 200, false,
         json({{"header", header(201, "Created elsewhere")}, {"body", QJsonObject{{"tid", "T"}}}}),
         as<Support>(), Outcome::error(201, Client, 201, "Created elsewhere"), false},
        {"header without message", Host::DialerGateway, 200, false,
         json({{"header", QJsonObject{{"response_code", 200}}}, {"body", QJsonObject{{"tid", "T"}}}}),
         as<Support>(), Outcome::error(4865, Json, 4865), true},
        {"wrapped body without its inner body", Host::DialerGateway, 200, false,
         json({{"header", header()}, {"body", QJsonObject{}}}), as<HttpResponseModel<Support>>(),
         Outcome::error(-1, Client, -1), true},
        {"400 with its own error", Host::DialerGateway, 400, false,
         json({{"header", header(400, "Bad request")}, {"body", QJsonObject{}}}), as<Support>(),
         Outcome::error(400, Client, 400, "Bad request"), false},
        // Regression: a 400 reply used to reach the caller as a success.
        {"400 with a 200 envelope", Host::DialerGateway, 400, false,
         json({{"header", header()}, {"body", QJsonObject{{"tid", "T"}}}}), as<Support>(),
         Outcome::error(400, "hv.http", 400), true},
        {"400 bare record", Host::FusionAuth, 400, false, json({{"body", QJsonObject{{"tid", "T"}}}}),
         as<HttpResponseModel<Support>>(), Outcome::error(400, "hv.http", 400), true},
        {"400 bare with an error header", Host::FusionAuth, 400, false,
         json({{"header", header(1046, "Migrate first")}}), as<HttpResponseModel<Support>>(),
         Outcome::error(1046, Client, 1046, "Migrate first"), false},
        {"500 is not decoded", Host::DialerGateway, 500, false,
         json({{"header", header()}, {"body", QJsonObject{}}}), as<Support>(),
         Outcome::error(500, "hv.http", 500), true},
        {"no response at all",
         Host::DialerGateway,
         std::nullopt,
         true,
         {},
         as<Support>(),
         Outcome::error(-1009, "hv.network", -1009),
         true},
        {"empty data",
         Host::DialerGateway,
         200,
         false,
         {},
         as<Support>(),
         Outcome::error(4864, Json, 4864),
         true},
        {"not JSON", Host::FusionAuth, 200, false, "<html>", as<HttpResponseModel<Support>>(),
         Outcome::error(4864, Json, 4864), true},
        {"bare wrapper", Host::FusionAuth, 200, false, json({{"body", validProfile()}}),
         as<HttpResponseModel<ProfileResponseModel>>(), Outcome::ok(), false},
        {"bare wrapper with a null body", Host::FusionAuth, 200, false, json({{"body", QJsonValue::Null}}),
         as<HttpResponseModel<ProfileResponseModel>>(), Outcome::error(4865, Json, 4865), true},
        {"bare wrapper with an empty body", Host::FusionAuth, 200, false, json({{"body", QJsonObject{}}}),
         as<HttpResponseModel<ProfileResponseModel>>(), Outcome::error(4865, Json, 4865), true},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<SentReport> reports;
        const ReplyDecoder decoder(
            FailureReporter([&reports](const RequestError& error, const QVariantMap& extras) {
                reports.append({error, extras});
            }));
        DataResponse response;
        response.url = QUrl(url);
        response.method = "POST";
        response.requestBody = R"({"username":"v1","password":"pw","device_type":"mac"})";
        response.statusCode = c.status;
        response.data = c.data;
        if (c.transportFailure) {
            response.error =
                NetworkErrors::transportError(QNetworkReply::TemporaryNetworkFailureError, false);
        } else if (c.status && (*c.status < 200 || *c.status > 299)) {
            response.error = NetworkErrors::statusError(*c.status);
        }

        const Outcome outcome = c.decode(decoder, response, c.host);
        EXPECT_EQ(outcome.success, c.expected.success);
        if (!c.expected.success) {
            EXPECT_EQ(outcome.code, c.expected.code);
            EXPECT_EQ(outcome.innermostDomain, c.expected.innermostDomain);
            EXPECT_EQ(outcome.innermostCode, c.expected.innermostCode);
            if (!c.expected.description.isEmpty()) {
                EXPECT_EQ(outcome.description, c.expected.description);
            } else {
                EXPECT_EQ(outcome.description, NetworkErrors::userMessage(c.expected.code));
            }
        }
        ASSERT_EQ(reports.size(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(reports.first().error.domain, Client);
            // Decode failures carry the URL without its query; failed
            // transfers the request's non-secret body entries.
            if (reports.first().extras.contains("url")) {
                EXPECT_EQ(reports.first().extras.value("url"),
                          "https://api.test/HarborlineVPN/ticket/create");
            } else {
                EXPECT_EQ(reports.first().extras, (QVariantMap{{"device_type", "mac"}}));
            }
        }
    }
}

TEST(ReplyDecodingTest, TheMissingBodyErrorKeepsItsTextUnderneath) {
    const ReplyDecoder decoder(FailureReporter(nullptr));
    DataResponse response;
    response.url = QUrl(QStringLiteral("https://api.test/HarborlineVPN/ticket/create"));
    response.statusCode = 200;
    response.data = json({{"header", header()}});
    const ApiResult<SupportAPIResponseModel> result =
        decoder.result<SupportAPIResponseModel>(response, Host::DialerGateway);
    ASSERT_FALSE(result.isSuccess());
    EXPECT_EQ(result.error().innermost().localizedDescription,
              "Unable to get response. response_code = 200 but the body is nil or empty OR Doesn't have the "
              "expected response with exact type");
}

TEST(ReplyDecodingTest, TheReplyLineNamesTheNextToLastPathComponent) {
    const struct {
        const char* url;
        const char* line;
    } cases[] = {
        {"https://api.test/HarborlineVPN/user/login/v3?username=a",
         "Response of Optional(\"login\"): <no data>"},
        {"https://api.test/HarborlineVPN/user/profile", "Response of Optional(\"user\"): <no data>"},
        {"", "Response of nil: <no data>"},
    };
    for (const auto& c : cases) {
        DataResponse response;
        response.url = QUrl(QLatin1String(c.url));
        EXPECT_EQ(ReplyDecoder::replyLine(response), QLatin1String(c.line));
    }
}

class ReplyDecodingOverHttpsTest : public ApiFixture {};

TEST_F(ReplyDecodingOverHttpsTest, AnEnvelopeErrorReachesTheCallerFromTheServer) {
    server->route(
        "POST", "/HarborlineVPN/ticket/create",
        ScriptedResponse::withJson(400, envelope(QJsonObject{}, 1422, QStringLiteral("Already migrated"))));
    int completions = 0;
    std::optional<ApiResult<SupportAPIResponseModel>> result;
    client().post<SupportAPIResponseModel>(Endpoint::SubmitTicket, std::nullopt,
                                           [&](const ApiResult<SupportAPIResponseModel>& r) {
                                               result = r;
                                               ++completions;
                                           });
    ASSERT_TRUE(waitForCompletions(completions, 1));
    ASSERT_FALSE(result->isSuccess());
    EXPECT_EQ(result->error().code, 1422);
    EXPECT_EQ(result->error().localizedDescription, "Already migrated");
    EXPECT_TRUE(reports.isEmpty());
}

} // namespace
