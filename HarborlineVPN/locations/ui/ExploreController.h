#pragma once

#include <ExploreModel.h>
#include <NotificationCenter.h>

#include <QWidget>

class QLabel;
class QPushButton;

// The line above the lists that tells when the latencies were last measured
// and offers a refresh; shown while ping is on, as stored for the user
// signed in when the page under it (its parent) appears. A refresh posts
// "RefreshPingValues" and waits for "PingedAtChangedNotification".
class ExploreController : public QWidget {
    Q_OBJECT

public:
    explicit ExploreController(QWidget* parent = nullptr, std::function<PreservedPreferences()> preference = nullptr,
                               NotificationCenter* center = nullptr);

    bool showRefreshPingView() const { return m_show; }
    bool refreshing() const { return m_refreshing; }
    QString lastPing() const;
    QPushButton* refreshButton() const { return m_refresh; }

    void refreshPingClicked();
    // The page appears: shows the line when the signed-in user's stored
    // "enablePing" is on, with the last ping's time.
    void viewWillAppear();
    // The list model behind the line started or stopped loading. A load
    // that ends without new latencies (an ordering that timed out, a failed
    // load) posts no "PingedAtChangedNotification": its end gives the
    // refresh back all the same.
    void modelFetchingChanged(bool fetching);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShown(bool shown);
    void pingedAtChanged();

    ExploreModel m_model;
    std::function<PreservedPreferences()> m_preference;
    NotificationCenter& m_center;
    QLabel* m_label;
    QPushButton* m_refresh;
    bool m_show = false;
    bool m_refreshing = false;
    std::vector<NotificationCenter::Observation> m_observations;
};
