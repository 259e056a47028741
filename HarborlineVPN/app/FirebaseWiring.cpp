#include "FirebaseWiring.h"

#include <BackendHosts.h>
#include <FirebaseRestAuth.h>
#include <FirebaseService.h>
#include <FirestoreRestClient.h>

FirebaseWiring::FirebaseWiring(FirebaseOptions options) {
    if (!options.isComplete())
        return;
    const QSslConfiguration ssl = BackendHosts::sslConfiguration();
    m_auth = std::make_unique<FirebaseRestAuth>(options, m_network, ssl);
    m_firestore = std::make_unique<FirestoreRestClient>(options, *m_auth, m_network, ssl);
    m_service = std::make_unique<FirebaseService>(*m_firestore, *m_auth, FirebaseTokenRequest::overNetworking(),
                                                  FirebaseSnapshotHandlers::makeDefault());
}

FirebaseWiring::~FirebaseWiring() = default;

void FirebaseWiring::start() {
    if (m_service)
        m_service->start();
}

Firestore* FirebaseWiring::firestore() const { return m_firestore.get(); }

FirebaseAuth* FirebaseWiring::auth() const { return m_auth.get(); }

void FirebaseWiring::setNotificationCenter(NotificationCenterConfiguring* bridge) {
    if (m_service)
        m_service->setNotificationCenter(bridge);
}
