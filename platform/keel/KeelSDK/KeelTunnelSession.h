#pragma once

#include <KeelError.h>
#include <KeelStopReason.h>

#include <QByteArray>
#include <QVariantMap>

#include <functional>
#include <optional>

// One tunnel as the network-extension service runs it: in this process, or
// in a packet-tunnel extension process. Every completion is called exactly
// once.
class KeelTunnelSession {
public:
    using StartCompletion = std::function<void(std::optional<KeelError>)>;
    using Completion = std::function<void()>;
    using MessageCompletion = std::function<void(std::optional<QByteArray>)>;
    // The tunnel ended by itself after it had started.
    using EndHandler = std::function<void(std::optional<KeelError>)>;

    virtual ~KeelTunnelSession() = default;

    virtual void start(const QVariantMap& options, StartCompletion completion) = 0;
    virtual void stop(KeelStopReason reason, Completion completion) = 0;
    virtual void sendAppMessage(const QByteArray& message, MessageCompletion completion) = 0;
    virtual void sleep(Completion completion) = 0;
    virtual void wake() = 0;
    // True once a stopped session has nothing left to do and may be let go.
    virtual bool isIdle() const = 0;

    void setEndHandler(EndHandler handler) { endHandler_ = std::move(handler); }

protected:
    void ended(std::optional<KeelError> error) {
        if (endHandler_) {
            auto handler = endHandler_;
            handler(std::move(error));
        }
    }

private:
    EndHandler endHandler_;
};
