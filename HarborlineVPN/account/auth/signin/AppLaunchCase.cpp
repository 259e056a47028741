#include "AppLaunchCase.h"

QString AppLaunchCase::name() const {
    static const char* const names[] = {"UserInfoError",       "VpnPasswordError",  "MigrateToFAError",
                                        "MigrateToEmailError", "Authenticated",     "Payment",
                                        "NotLoggedIn",         "InvalidUserDetails"};
    return QString::fromLatin1(names[m_value.index()]);
}
