#include "KillDedicatedSessionModel.h"

#include "AuthLogging.h"
#include "GenericReponseWithHeader.h"
#include "HttpResponseModel.h"
#include "Networking.h"

KillDedicatedSessionModel::KillDedicatedSessionModel(User user)
    : KillDedicatedSessionModel(std::move(user), Networking::shared()) {}

KillDedicatedSessionModel::KillDedicatedSessionModel(User user, Networking& networkingManager)
    : m_user(std::move(user)), m_networking(&networkingManager) {}

void KillDedicatedSessionModel::killSession(Completion completion) const {
    const Networking::Parameters parameters{
        {QStringLiteral("vpn_username"), m_user.vpnUsername().value_or(QString())}};
    m_networking->post<HttpResponseModel<GenericReponseWithHeader>>(
        Endpoint::KillDedicatedIPSession, parameters,
        [completion =
             std::move(completion)](const ApiResult<HttpResponseModel<GenericReponseWithHeader>>& reply) {
            if (!reply.isSuccess()) {
                qCInfo(lcAuth) << "ending the dedicated-IP session failed with code" << reply.error().code;
                completion(ApiResult<bool>::failure(reply.error()));
                return;
            }
            const ResponseMessage& header = reply.value().body.header;
            if (header.code != 200) {
                qCInfo(lcAuth) << "the back end did not end the dedicated-IP session: code" << header.code;
                completion(ApiResult<bool>::failure(RequestError{
                    QString::fromLatin1(RequestError::ClientDomain), header.code, header.message, {}}));
                return;
            }
            completion(ApiResult<bool>::success(true));
        });
}
