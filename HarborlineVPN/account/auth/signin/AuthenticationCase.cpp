#include "AuthenticationCase.h"

QString AuthenticationCase::name() const {
    static const char* const names[] = {"UserInfoError", "AuthError", "NoSubscription", "SingleSubscription",
                                        "MultipleSubscription"};
    return QString::fromLatin1(names[m_value.index()]);
}
