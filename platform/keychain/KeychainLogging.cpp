#include "KeychainLogging.h"

Q_LOGGING_CATEGORY(lcKeychain, "hv.keychain", QtInfoMsg)
