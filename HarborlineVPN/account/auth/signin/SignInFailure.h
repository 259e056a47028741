#pragma once

#include "LoginError.h"
#include "RequestError.h"

#include <QString>

#include <variant>

// An error of the sign-in roads: a back-end error, or a sign-in error of
// the password fetch.
using SignInFailure = std::variant<RequestError, LoginError>;

// The numeric code a screen or analytics shows for the failure: the
// back-end error's code, the code of the request error a LoginError carries,
// or 0.
qint64 failureCode(const SignInFailure& failure);
// The failure's user-facing description; empty for LoginError cases that
// carry none.
QString failureDescription(const SignInFailure& failure);
