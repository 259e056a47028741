#pragma once

#include "BundleInfo.h"

#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

// Where the Firebase clients go: the hosts of custom-token sign-in, ID-token
// refresh and Firestore ("host" or "host:port", used with https), the
// project id and the web API key. They come from the build's bundle
// information; a development build also takes one https base address from
// HV_FIREBASE_BASE_URL for all three hosts (the local fake back end prints
// it). The API key goes only into request addresses, never into a log.
class FirebaseOptions {
public:
    static constexpr const char* AuthHostKey = "Firebase Auth Host";
    static constexpr const char* TokenHostKey = "Firebase Token Host";
    static constexpr const char* FirestoreHostKey = "Firestore Host";
    static constexpr const char* ProjectIdKey = "Firebase Project ID";
    static constexpr const char* ApiKeyKey = "Firebase API Key";
    static constexpr const char* BaseUrlVariable = "HV_FIREBASE_BASE_URL";

    FirebaseOptions() = default;
    FirebaseOptions(QString authHost, QString tokenHost, QString firestoreHost, QString projectId, QString apiKey);

    static FirebaseOptions
    fromBundle(const BundleInfo& bundle = BundleInfo::main(),
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    // Whether every value is there; without them nothing is sent.
    bool isComplete() const;

    const QString& authHost() const { return m_authHost; }
    const QString& tokenHost() const { return m_tokenHost; }
    const QString& firestoreHost() const { return m_firestoreHost; }
    const QString& projectId() const { return m_projectId; }
    const QString& apiKey() const { return m_apiKey; }

    // https://<auth host>/v1/accounts:signInWithCustomToken?key=<API key>
    QUrl signInUrl() const;
    // https://<token host>/v1/token?key=<API key>
    QUrl refreshUrl() const;
    // https://<firestore host>/v1/projects/<project>/databases/(default)/documents
    // followed by the path's segments, each percent-encoded.
    QUrl documentsUrl(const QStringList& segments) const;

private:
    QString m_authHost;
    QString m_tokenHost;
    QString m_firestoreHost;
    QString m_projectId;
    QString m_apiKey;
};
