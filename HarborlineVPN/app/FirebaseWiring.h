#pragma once

#include <FirebaseOptions.h>

#include <QNetworkAccessManager>

#include <memory>

class FirebaseAuth;
class FirebaseRestAuth;
class FirebaseService;
class Firestore;
class FirestoreRestClient;
class NotificationCenterConfiguring;

// Firebase for the running application: the REST clients of Firebase Auth
// and Firestore (over the build's hosts, trusting what the back-end client
// trusts) and the one Firebase service, which follows sign-in, sign-out and
// account switches. A build without a Firebase project builds none of it.
class FirebaseWiring {
public:
    explicit FirebaseWiring(FirebaseOptions options = FirebaseOptions::fromBundle());
    ~FirebaseWiring();
    FirebaseWiring(const FirebaseWiring&) = delete;
    FirebaseWiring& operator=(const FirebaseWiring&) = delete;

    // Starts following the sign-in state (signs in at once when a user is).
    void start();

    // None in a build without a Firebase project.
    Firestore* firestore() const;
    FirebaseAuth* auth() const;
    FirebaseService* service() const { return m_service.get(); }
    // The notification-centre bridge the service configures after each sign-in.
    void setNotificationCenter(NotificationCenterConfiguring* bridge);

private:
    QNetworkAccessManager m_network;
    std::unique_ptr<FirebaseRestAuth> m_auth;
    std::unique_ptr<FirestoreRestClient> m_firestore;
    std::unique_ptr<FirebaseService> m_service;
};
