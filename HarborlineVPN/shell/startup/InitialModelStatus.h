#pragma once

#include <QString>

#include <optional>

// What the start-up model reports to the routing screen. The two update
// cases carry the offered version and the release notes' address, and
// whether they answer a check the user asked for (about page, status menu):
// such an answer is always shown.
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
    bool requested = false;

    static InitialModelStatus updateAvailable(QString version, std::optional<QString> releaseNote,
                                              bool requested = false) {
        return {Case::UpdateAvailable, std::move(version), std::move(releaseNote), requested};
    }
    static InitialModelStatus forceUpdateAvailable(QString version, std::optional<QString> releaseNote,
                                                   bool requested = false) {
        return {Case::ForceUpdateAvailable, std::move(version), std::move(releaseNote), requested};
    }
    static InitialModelStatus of(Case kind) { return {kind, QString(), std::nullopt, false}; }

    bool operator==(const InitialModelStatus&) const = default;
};

// The routing screen's side of the start-up model. statusDidChange() may be
// called on any thread; the screen moves to the main thread itself.
class InitialModelDelegate {
public:
    virtual ~InitialModelDelegate() = default;
    virtual void statusDidChange(const InitialModelStatus& status) = 0;
};
