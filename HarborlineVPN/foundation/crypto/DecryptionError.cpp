#include "DecryptionError.h"

QString DecryptionError::description() const {
    return QStringLiteral(
               "The operation couldn\u2019t be completed. (HarborlineVPN.DecryptionError error %1.)")
        .arg(static_cast<int>(m_code));
}
