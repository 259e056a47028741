#pragma once

#include "StatusMenuModel.h"

#include <AlertPresenting.h>

#include <memory>

// The status menu's collaborators over the process's services: the SDK, the
// account check, the stored recommended server, the refusal alerts, the
// browser, the update check and the sign-out flow. The window, preferences
// and quit are the caller's.
StatusMenuModel::Environment makeStatusMenuEnvironment(std::shared_ptr<AlertPresenting> alerts);
