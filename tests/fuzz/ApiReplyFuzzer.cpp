// Fuzz target for what the back end (or anyone on the path to it) sends: a
// reply body run through ReplyDecoder for each reply record, as a bare record
// and inside the envelope, with a good and a 400 status; and the strict
// JsonDecoder on its own. Input: byte 0 picks the record, byte 1 the host and
// status; the rest is the reply body.
//
// Beyond not crashing: a record that decodes must encode to JSON that
// decodes again to the same JSON, since records are stored that way.
#include "ActiveAddon.h"
#include "AuthObject.h"
#include "AuthToken.h"
#include "DedicatedIPDetail.h"
#include "DedicatedIPHost.h"
#include "Domain.h"
#include "GenericReponseWithHeader.h"
#include "HttpResponseModel.h"
#include "LoginAPIResponseModel.h"
#include "MigrateToEmailResponseModel.h"
#include "MigrateTokenResponseModel.h"
#include "PasswordResponseModel.h"
#include "PaymentGateway.h"
#include "ProfileResponseModel.h"
#include "ReplyDecoder.h"
#include "RequestError.h"
#include "ResponseMessage.h"
#include "SupportAPIResponseModel.h"
#include "SubmitTicketAPIResponseModel.h"
#include "TokenResponse.h"
#include "VPNAccount.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

namespace {

template <typename T> void roundTrip(const QByteArray& body) {
    const std::optional<T> record = JsonDecoder::decodeData<T>(body);
    if constexpr (requires(const T& value) { value.encode(); }) {
        if (record) {
            const QJsonObject encoded = record->encode();
            const std::optional<T> again = JsonDecoder::decodeValue<T>(QJsonValue(encoded));
            if (!again || again->encode() != encoded) {
                std::abort();
            }
        }
    }
}

template <typename T> void decode(const QByteArray& body, Host host, int status) {
    const ReplyDecoder decoder(FailureReporter([](const RequestError&, const QVariantMap&) {}));
    DataResponse response;
    response.url = QUrl(QStringLiteral("https://api.example.test/v1/login/account"));
    response.method = "POST";
    response.statusCode = status;
    response.data = body;
    if (status != 200) {
        response.error = RequestError{QStringLiteral("NSURLErrorDomain"), status, QStringLiteral("status"), {}};
    }
    const ApiResult<T> result = decoder.template result<T>(response, host);
    (void)result;
    roundTrip<T>(body);
}

using Decode = void (*)(const QByteArray&, Host, int);

const Decode kRecords[] = {
    decode<ActiveAddon>,
    decode<AuthObject>,
    decode<AuthToken>,
    decode<DedicatedIPDetail>,
    decode<DedicatedIPHost>,
    decode<Domain>,
    decode<GenericReponseWithHeader>,
    decode<HttpResponseModel<AuthToken>>,
    decode<LoginAPIResponseModel>,
    decode<MigrateToEmailResponseModel>,
    decode<MigrateTokenResponseModel>,
    decode<PasswordResponseModel>,
    decode<PaymentGateway>,
    decode<ProfileResponseModel>,
    decode<RequestError>,
    decode<ResponseMessage>,
    decode<SupportAPIResponseModel>,
    decode<TokenResponse>,
    decode<VPNAccount>,
    decode<SubmitTicketAPIResponseModel>,
};

const Host kHosts[] = {Host::DialerGateway, Host::S3, Host::RemoteConfiguration, Host::FusionAuth};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const Decode record = kRecords[data[0] % std::size(kRecords)];
    const Host host = kHosts[data[1] % std::size(kHosts)];
    const int status = (data[1] / std::size(kHosts)) % 2 == 0 ? 200 : 400;
    const QByteArray body(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    record(body, host, status);
    return 0;
}
