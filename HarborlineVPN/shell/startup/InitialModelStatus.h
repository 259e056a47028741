#pragma once

#include <QString>

#include <optional>

// What the start-up model reports to the routing screen. The two update
// cases carry the offered version and the release notes' address.
struct InitialModelStatus {
    enum class Case {
        UpdateAvailable,
        ForceUpdateAvailable,
        LoggedIn,
        LoggedOut,
        AppUptoDate,
        ForceUpdateAvailableAndConnected,
    };

    Case kind = Case::LoggedOut;
    QString version;
    std::optional<QString> releaseNote;

    static InitialModelStatus updateAvailable(QString version, std::optional<QString> releaseNote) {
        return {Case::UpdateAvailable, std::move(version), std::move(releaseNote)};
    }
    static InitialModelStatus forceUpdateAvailable(QString version, std::optional<QString> releaseNote) {
        return {Case::ForceUpdateAvailable, std::move(version), std::move(releaseNote)};
    }
    static InitialModelStatus of(Case kind) { return {kind, QString(), std::nullopt}; }

    bool operator==(const InitialModelStatus&) const = default;
};

// The routing screen's side of the start-up model. statusDidChange() may be
// called on any thread; the screen moves to the main thread itself.
class InitialModelDelegate {
public:
    virtual ~InitialModelDelegate() = default;
    virtual void statusDidChange(const InitialModelStatus& status) = 0;
};
