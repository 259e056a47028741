#pragma once

#include "HelperTransport.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <vector>

// An in-memory HelperTransport: records each request and answers it with
// the scripted reply (after a log line), from the event loop as the real
// transport does.
class FakeHelperTransport : public QObject, public HelperTransport {
public:
    HelperReply nextReply = HelperReply::fromNumber(0);
    std::vector<QStringList> requests;
    std::vector<QThread*> sendThreads;

    void send(const QStringList& request, LogHandler onLog, ReplyHandler onReply) override {
        requests.push_back(request);
        sendThreads.push_back(QThread::currentThread());
        const HelperReply reply = nextReply;
        QTimer::singleShot(0, this, [onLog, onReply, reply] {
            if (onLog) {
                onLog(QStringLiteral("connectWithPaths - - - fake"));
            }
            onReply(reply);
        });
    }
};

class FakeHelperInstaller : public HelperInstaller {
public:
    bool result = true;
    int calls = 0;
    bool install(QString* error) override {
        ++calls;
        if (!result) {
            *error = QStringLiteral("declined");
        }
        return result;
    }
};
