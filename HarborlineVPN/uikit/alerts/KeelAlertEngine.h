#pragma once

#include "AlertEngine.h"
#include "Keel.h"

#include <memory>

// The alerts' engine calls carried to a Keel and its SDK manager.
class KeelAlertEngine : public AlertEngine {
public:
    explicit KeelAlertEngine(Keel keel);

    // Over Keel::makeDefault().
    static std::shared_ptr<AlertEngine> makeDefault();

    int vpnStatus() const override;
    void cancelVPN() override;
    void disconnectVPN() override;
    void reconnect() override;
    void connect(KeelConnectRequest request) override;
    bool offersAnotherServer(const KeelDataFetcherTypes::Server& location,
                             const QString& leaving) const override;

private:
    Keel m_keel;
};
