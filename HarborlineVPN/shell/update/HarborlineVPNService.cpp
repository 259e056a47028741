#include "HarborlineVPNService.h"

#include "HttpResponseModel.h"
#include "Networking.h"
#include "ShellLogging.h"
#include "SignOutFlow.h"
#include "StoredValues.h"

HarborlineVPNService::HarborlineVPNService(Networking& networking, AppPreferences appPreferences,
                                           NotificationCenter& center)
    : m_networking(networking), m_appPreferences(std::move(appPreferences)), m_center(center) {}

HarborlineVPNService HarborlineVPNService::makeDefault() {
    return HarborlineVPNService(Networking::shared(), AppPreferences());
}

void HarborlineVPNService::checkVersion(bool silent, Completion completion) const {
    const HarborlineVPNService service = *this;
    // The reply comes as {"body": {...}}.
    m_networking.get<HttpResponseModel<CheckUpdateVersionModel>>(
        Endpoint::CheckUpdateMac, std::nullopt,
        [service, silent,
         completion = std::move(completion)](const ApiResult<HttpResponseModel<CheckUpdateVersionModel>>& reply) {
            service.handleVersionCheckResponse(reply.isSuccess()
                                                   ? ApiResult<CheckUpdateVersionModel>::success(reply.value().body)
                                                   : ApiResult<CheckUpdateVersionModel>::failure(reply.error()),
                                               silent, completion);
        });
}

void HarborlineVPNService::handleVersionCheckResponse(const ApiResult<CheckUpdateVersionModel>& result,
                                                      bool silent, const Completion& completion) const {
    if (!result.isSuccess()) {
        qCInfo(lcShell) << "the version check failed with code" << result.error().code;
        if (completion)
            completion(result);
        return;
    }
    const CheckUpdateVersionModel& reply = result.value();
    qCInfo(lcShell) << "the version check offers" << reply.version;
    const QString running = m_appPreferences.bundle().value(QString::fromLatin1(BundleInfo::ShortVersionKey));
    StoredValues(m_appPreferences.defaults())
        .setCodable<UpdateAvailable>(updateRecord(reply, running),
                                     QString::fromLatin1(AppPreferences::UpdateAvailableKey));
    m_center.post(QString::fromLatin1(VersionCheckApiRespondedNotification), VersionCheckResponse{silent, reply});
    if (completion)
        completion(result);
}

UpdateAvailable HarborlineVPNService::updateRecord(const CheckUpdateVersionModel& reply,
                                                   const QString& runningVersion) {
    return UpdateAvailable{reply.version, runningVersion, reply.release_note_url};
}

void HarborlineVPNService::logoutAskingIfConnected() {
    SignOutFlow::makeDefault()->logoutAskingIfConnected();
}
