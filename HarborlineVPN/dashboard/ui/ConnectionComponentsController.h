#pragma once

#include "ConnectionDetailController.h"

#include <CountriesModel.h>
#include <DashboardModel.h>
#include <DedicatedConnectFlow.h>
#include <FeedbackContainerController.h>
#include <ReferAFriendMessageModel.h>

#include <QMargins>
#include <QPointer>
#include <QWidget>

class ConnectButtonController;
class ConnectionBottomController;
class ConnectionDetailAnimator;
class DashboardLocationsTable;
class DashboardWavesViewController;
class LocationLineButton;
class NotificationBarController;
class TabButton;
class QLabel;
class QPushButton;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;
class ReferAFriendMessageController;

// The dashboard's main view: title and subtitle, the location, the connect
// button over its waves, the connected time, the info card with protocol
// and P2P, the bottom panel with its cards, the tab bar with the locations
// table below it, and the connection details that slide over the lower
// part once a connection is up, with the notification bar at the top. It
// shows DashboardModel's view state and nothing else.
class ConnectionComponentsController : public QWidget {
    Q_OBJECT

public:
    // Room between the title and a rating view opened under it.
    static constexpr int PromptGap = 4;
    // The gap between the row of the notifications entry and the title; with
    // the entry shown, none, and the page's rows closer and its bottom margin
    // smaller.
    static constexpr int EntryGap = 8;
    static constexpr int CompactSpacing = 4;
    static constexpr int CompactBottomMargin = 3;

    struct Dependencies {
        DashboardModel::Dependencies model;
        std::shared_ptr<AlertPresenting> alerts;          // none: alert dialogs
        std::function<bool()> checkUserCanConnect;        // none: the account check
        CountriesModel::Dependencies countries;           // for the recent card's dedicated IP
        DedicatedConnectFlow::KillSession killSession;    // none: the back end
        // The connection details: the port-forwarding request (none: the
        // back-end client), where links open (none: the browser) and the
        // add-on sheet (none: the add-on dialog).
        ConnectionDetailModel::PortForwardingRequest portForwarding;
        std::function<void(const QUrl&)> openUrl;
        ConnectionDetailController::AddonSheet addonSheet;
        // The rating star and the refer-a-friend strip; members left unset
        // take the model's centre, clock, stores and tracker.
        FeedbackContainerController::Dependencies feedback;
        ReferAFriendMessageModel::Dependencies referStrip;
    };

    explicit ConnectionComponentsController(QWidget* parent = nullptr);
    ConnectionComponentsController(Dependencies dependencies, QWidget* parent = nullptr);

    DashboardModel& model() { return *m_model; }
    ConnectButtonController* connectButton() const { return m_button; }
    DashboardWavesViewController* waves() const { return m_waves; }
    ConnectionBottomController* bottomPanel() const { return m_bottom; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QLabel* clockLabel() const { return m_clock; }
    QLabel* protocolLabel() const { return m_protocol; }
    QLabel* locationLabel() const;
    // The location's line (flag and name), a button: pressed (by a click,
    // the keyboard or a screen reader) it opens the Locations tab.
    LocationLineButton* locationLine() const { return m_location; }
    QWidget* infoCard() const { return m_infoCard; }
    // Where the notification bar and the locations table go.
    QWidget* notificationBarSlot() const { return m_barSlot; }
    NotificationBarController* notificationBar() const { return m_bar; }
    // The entry to the notification centre, with the unread count; hidden
    // until the page that holds the dashboard has a notification centre.
    TabButton* notificationsButton() const { return m_notifications; }
    void setNotificationsEntryVisible(bool visible);

    QWidget* locationsSlot() const { return m_locationsSlot; }
    DashboardLocationsTable* locationsTable() const { return m_table; }
    ConnectionDetailController* connectionDetail() const { return m_detail; }
    QPushButton* infoCardArrowButton() const { return m_infoArrow; }
    // Whether the connection details are in (or coming in).
    bool isDetailPresented() const;
    void presentDetail();
    void dismissDetail();
    FeedbackContainerController* feedbackContainer() const { return m_feedback; }
    ReferAFriendMessageController* referStrip() const { return m_referStrip; }

signals:
    void notificationsRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void showView();
    void showColours();
    // Lays the rows out again (the rating view's room) and keeps the details
    // over the lower part.
    void relayout();
    void setPromptRoom(int height);
    void showClock();
    void showKillSwitchAlert();
    void buildFeedback(QVBoxLayout* layout);
    Clock& clock() const;

    Dependencies m_dependencies;
    DashboardModel* m_model;
    QWidget* m_barSlot = nullptr;
    NotificationBarController* m_bar = nullptr;
    TabButton* m_notifications = nullptr;
    NotificationCenter::Observation m_unreadObservation;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    LocationLineButton* m_location = nullptr;
    DashboardWavesViewController* m_waves = nullptr;
    ConnectButtonController* m_button = nullptr;
    QLabel* m_clock = nullptr;
    QWidget* m_infoCard = nullptr;
    QLabel* m_protocolTitle = nullptr;
    QLabel* m_protocol = nullptr;
    QLabel* m_p2p = nullptr;
    ConnectionBottomController* m_bottom = nullptr;
    QWidget* m_locationsSlot = nullptr;
    DashboardLocationsTable* m_table = nullptr;
    QPushButton* m_infoArrow = nullptr;
    ConnectionDetailController* m_detail = nullptr;
    ConnectionDetailAnimator* m_detailAnimator = nullptr;
    bool m_detailPresented = false;
    FeedbackContainerController* m_feedback = nullptr;
    QHBoxLayout* m_entryRow = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QSpacerItem* m_entryGap = nullptr;
    QSpacerItem* m_promptRoom = nullptr;
    QMargins m_margins;
    ReferAFriendMessageController* m_referStrip = nullptr;
};
