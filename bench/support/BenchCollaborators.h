#pragma once

#include <ErrorSender.h>
#include <EventTracker.h>
#include <KeelInventory.h>
#include <KeelInventoryGenerator.h>

#include <cstdlib>
#include <memory>

// A generated inventory of `dataCentres` data centres, made once per process.
inline std::shared_ptr<const KeelInventory> generatedInventory(int dataCentres) {
    static const auto loaded = [dataCentres] {
        KeelInventoryGenerator::Options options;
        options.dataCenters = dataCentres;
        QString error;
        auto parsed = KeelInventory::parse(KeelInventoryGenerator::generateJson(options), &error);
        if (!parsed || parsed->dataCenterCount() != dataCentres)
            std::abort();
        return std::make_shared<const KeelInventory>(std::move(*parsed));
    }();
    return loaded;
}

// Analytics that sends nothing.
class NoTracking : public EventTracking {
public:
    void setUseIPAddressForGeoLocation(bool) override {}
    void time(const QString&) override {}
    void track(const QString&, const std::optional<QVariantMap>&) override {}
    void identify(const QString&, bool, std::function<void()>) override {}
    void registerSuperProperties(const QVariantMap&) override {}
    void clearSuperProperties() override {}
    void reset(std::function<void()>) override {}
};

// Error reporting that sends nothing.
class NoReports : public ErrorSending {
public:
    void setUser(const std::optional<ErrorReportUser>&) override {}
    QString captureError(const ReportedError&, const ErrorReportScope&) override { return {}; }
    QString captureMessage(const QString&, const ErrorReportScope&) override { return {}; }
    ErrorReportScope getScope() override { return {}; }
};
