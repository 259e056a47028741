#pragma once

#include <AlertPresenting.h>
#include <Keel.h>
#include <NotificationCenter.h>
#include <PreservedPreferences.h>

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The left panel without a screen: the user's favourite locations under
// their heading (or a line that says there are none), rebuilt whenever the
// favourites, recents, settings, account, recommendation or dedicated IP
// change, and the connection a row starts. Every refusal of a connection
// shows its alert through the refusal mapper. Main thread; notifications
// posted elsewhere are handed over to it.
class LeftPanelViewModel : public QObject {
    Q_OBJECT

public:
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;

    // A heading: its text and the image named beside it.
    struct Header {
        QString name;
        QString imageName;
        bool operator==(const Header&) const = default;
    };

    // One row of the panel: a heading, the empty-list line or a favourite.
    struct Entry {
        enum class Kind { Header, EmptyRow, Item };
        Kind kind = Kind::EmptyRow;
        Header header;
        QString message;
        ServerPtr server;
    };

    struct Dependencies {
        std::function<Keel()> makeKeel;                    // none: Keel::makeDefault()
        std::function<PreservedPreferences()> preference;  // none: the standard stores
        NotificationCenter* center = nullptr;              // none: the default centre
        std::shared_ptr<AlertPresenting> alerts;           // none: alert dialogs
        std::function<bool()> checkUserCanConnect;         // none: the account check
    };

    explicit LeftPanelViewModel(Dependencies dependencies, QObject* parent = nullptr);

    const Header& dedicatedIpSection() const { return m_dedicatedIpSection; }
    const Header& fastestServerSection() const { return m_fastestServerSection; }
    const Header& recentSection() const { return m_recentSection; }
    const Header& favoriteSection() const { return m_favoriteSection; }
    const QString& emptyRecents() const { return m_emptyRecents; }
    const QString& emptyFavorites() const { return m_emptyFavorites; }

    const QList<Entry>& content() const { return m_content; }
    bool enablePing() const { return m_enablePing; }

    // The favourites heading, then the favourites in their stored order, or
    // the empty-list line when there are none.
    void buildContent();

    // A click on row `index`: a favourite connects after the account check;
    // a heading or the empty-list line does nothing. True when a connection
    // was asked for (or the protocol notice shown).
    bool rowClicked(int index);
    // Connects to `server` as a favourite of this panel. When the selected
    // protocol's system extension is not ready, the protocol notice shows
    // instead.
    void connect(const ServerPtr& server) const;

    // The request the panel sends for `server`.
    static KeelConnectRequest request(const ServerPtr& server);

signals:
    void contentChanged();
    void enablePingChanged(bool enablePing);

private:
    void observe();
    void onMain(std::function<void()> work);
    void setEnablePing(bool enablePing);
    void present(AlertDescription alert) const;
    PreservedPreferences preference() const;
    Keel keel() const;

    Dependencies m_dependencies;
    Header m_dedicatedIpSection;
    Header m_fastestServerSection;
    Header m_recentSection;
    Header m_favoriteSection;
    QString m_emptyRecents;
    QString m_emptyFavorites;
    QList<Entry> m_content;
    bool m_enablePing = false;
    std::vector<NotificationCenter::Observation> m_observations;
};
