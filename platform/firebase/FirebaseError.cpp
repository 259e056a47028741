#include "FirebaseError.h"

FirebaseError::FirebaseError(QString domain, int code, QString description)
    : m_domain(std::move(domain)), m_code(code), m_description(std::move(description)) {}

FirebaseError FirebaseError::firestore(FirestoreCode code, QString description) {
    return FirebaseError(QString::fromLatin1(FirestoreDomain), code, std::move(description));
}

FirebaseError FirebaseError::auth(AuthCode code, QString description) {
    return FirebaseError(QString::fromLatin1(AuthDomain), code, std::move(description));
}

bool FirebaseError::isTransient() const {
    if (m_domain == QLatin1String(AuthDomain))
        return m_code == NetworkError || m_code == TooManyRequests || m_code == InternalError;
    return m_code == Unavailable || m_code == DeadlineExceeded || m_code == ResourceExhausted ||
           m_code == Internal || m_code == Unknown;
}

QDebug operator<<(QDebug debug, const FirebaseError& error) {
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << error.domain() << " error " << error.code() << " (" << error.description()
                              << ")";
    return debug;
}
