#pragma once

#include <AppPreferences.h>
#include <Keel.h>

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where the running connection's tunnel comes out, asked of the engine once
// for every view that shows it (the dashboard's location and the
// connected-location panel). A request for the connection whose complete
// answer (name, code and IP) is known is answered at once; one made while
// the engine is being asked for the same connection waits for that answer.
// A failure, an answer missing a field or one for a connection without an
// id is not kept, so the next request asks again. Main thread; the engine's answer is brought there.
class ConnectedLocationSource : public QObject {
    Q_OBJECT

public:
    using Success = std::function<void(const Keel::ConnectedInfo&)>;
    using Failure = std::function<void(const EngineError&)>;

    struct Dependencies {
        std::function<Keel()> makeKeel;                  // none: Keel::makeDefault()
        std::function<AppPreferences()> appPreferences;  // none: the standard stores
    };

    explicit ConnectedLocationSource(Dependencies dependencies, QObject* parent = nullptr);
    ~ConnectedLocationSource() override;

    // The location of the connection in "AppPreference.onGoingConnectionId".
    void getConnectedLocation(Success success, Failure failure = {});

private:
    struct Waiter {
        Success success;
        Failure failure;
    };
    struct Request {
        std::optional<QString> connectionId;
        std::vector<Waiter> waiting;
    };

    void answered(const std::shared_ptr<Request>& request, const std::optional<Keel::ConnectedInfo>& found,
                  const EngineError& error);
    void onMain(std::function<void()> work);

    Dependencies m_dependencies;
    std::shared_ptr<Request> m_running;
    std::optional<QString> m_answerFor;
    std::optional<Keel::ConnectedInfo> m_answer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
