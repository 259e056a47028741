#include "KillSwitchActivation.h"

#include <AnalyticsEvent.h>

#include <QPointer>
#include <QVariantMap>

namespace {

void storeInstallation(PreservedPreferences& preferences, const EventTracker& tracker, bool installed) {
    preferences.setEnableIKS(installed);
    if (installed)
        KillSwitchActivation::trackToggle(tracker, true);
    tracker.track(AnalyticsEvent::AppHelpertool,
                  QVariantMap{{QStringLiteral("installed"),
                               installed ? QStringLiteral("true") : QStringLiteral("false")}});
}

} // namespace

KillSwitchActivation::KillSwitchActivation(QObject* parent) : QObject(parent) {}

KillSwitchActivation::~KillSwitchActivation() = default;

void KillSwitchActivation::trackToggle(const EventTracker& tracker, bool enabled) {
    tracker.track(AnalyticsEvent::AppToggleIks,
                  QVariantMap{{QStringLiteral("status"),
                               enabled ? QStringLiteral("enabled") : QStringLiteral("disabled")}});
}

void KillSwitchActivation::start(FirewallManager& firewall, PreservedPreferences preferences,
                                 EventTracker tracker) {
    if (m_busy)
        return;
    m_busy = true;
    m_progress.clear();
    emit changed();
    // The answers carry what they store with them; this object only hears
    // of them while it lives.
    QPointer<KillSwitchActivation> self(this);
    firewall.isHelperInstalled([self, &firewall, preferences, tracker](bool present) mutable {
        preferences.setEnableIKS(present);
        if (present) {
            trackToggle(tracker, preferences.enableIKS());
            if (self)
                self->finish();
            return;
        }
        firewall.installHelper(
            [self](const QString& step) {
                if (self)
                    self->setProgress(step);
            },
            [self, preferences, tracker](bool installed, const QString&) mutable {
                storeInstallation(preferences, tracker, installed);
                if (!self)
                    return;
                self->finish();
                if (self)
                    emit self->installFinished(installed);
            });
    });
}

void KillSwitchActivation::setProgress(const QString& step) {
    m_progress = step;
    emit changed();
}

void KillSwitchActivation::finish() {
    m_busy = false;
    m_progress.clear();
    emit changed();
}
