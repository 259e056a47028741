#include "SignInFailure.h"

qint64 failureCode(const SignInFailure& failure) {
    if (const auto* error = std::get_if<RequestError>(&failure))
        return error->code;
    const LoginError& login = std::get<LoginError>(failure);
    if (const auto* fetch = login.as<LoginError::UnableToFetchPassword>())
        return fetch->error.code;
    return 0;
}

QString failureDescription(const SignInFailure& failure) {
    if (const auto* error = std::get_if<RequestError>(&failure))
        return error->localizedDescription;
    const LoginError& login = std::get<LoginError>(failure);
    if (const auto* fetch = login.as<LoginError::UnableToFetchPassword>())
        return fetch->error.localizedDescription;
    if (const auto* decrypt = login.as<LoginError::UnableToDecryptPassword>())
        return decrypt->description;
    if (const auto* api = login.as<LoginError::ApiError>())
        return api->message;
    return {};
}
