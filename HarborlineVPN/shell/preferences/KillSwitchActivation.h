#pragma once

#include <EventTracker.h>
#include <FirewallManager.h>
#include <PreservedPreferences.h>

#include <QObject>
#include <QString>

// Turning the kill switch on: asks the helper tool whether it is in place
// and installs it when it is not, then stores the outcome and sends the
// analytics events.
//
// The Advanced pane starts it but does not own it: the user may switch tabs
// or close the window while the system's authorisation prompt is open, and
// the outcome is stored all the same. The preferences view holds one for
// all its panes, so a pane made while it waits shows the wait and then the
// outcome. Main thread.
class KillSwitchActivation : public QObject {
    Q_OBJECT
public:
    explicit KillSwitchActivation(QObject* parent = nullptr);
    ~KillSwitchActivation() override;

    // Starts turning the kill switch on. Nothing happens while an earlier
    // start still waits. The answers are stored through `preferences` and
    // reported through `tracker` even when this object is gone by then.
    void start(FirewallManager& firewall, PreservedPreferences preferences, EventTracker tracker);

    // The kill switch's analytics event: turned on (`enabled`) or off.
    static void trackToggle(const EventTracker& tracker, bool enabled);

    // Waiting for the helper tool's answer or for its installation.
    bool busy() const { return m_busy; }
    // The installation's latest step while it runs; empty otherwise.
    QString progress() const { return m_progress; }

signals:
    // busy() or progress() changed.
    void changed();
    // An installation ended; the outcome is stored already.
    void installFinished(bool installed);

private:
    void setProgress(const QString& step);
    void finish();

    bool m_busy = false;
    QString m_progress;
};
