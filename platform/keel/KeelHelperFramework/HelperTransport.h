#pragma once

#include "HelperReply.h"

#include <QString>
#include <QStringList>

#include <functional>

// How the firewall manager reaches the helper tool. One request is an array
// of texts: element 0 the command, element 1 (when the command takes one)
// its argument. The helper's progress lines for that request go to onLog;
// onReply runs exactly once per request, on the thread the transport lives
// in (the main thread), and never before send() has returned.
class HelperTransport {
public:
    using LogHandler = std::function<void(const QString& line)>;
    using ReplyHandler = std::function<void(const HelperReply& reply)>;

    virtual ~HelperTransport() = default;
    virtual void send(const QStringList& request, LogHandler onLog, ReplyHandler onReply) = 0;
};
