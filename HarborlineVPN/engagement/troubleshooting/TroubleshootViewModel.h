#pragma once

#include "AppError.h"
#include "NotificationCenter.h"
#include "TroubleshootCard.h"
#include "WebHostPolicy.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

// What the troubleshooting pane reaches outside itself; an empty member
// takes the default named beside it.
struct TroubleshootEnvironment {
    std::function<TroubleshootModel()> makeModel;  // TroubleshootModel::makeDefault()
    std::function<void(const QUrl&)> openUrl;      // AlertEnvironment's openUrl
    std::function<void()> logOut;                  // AlertEnvironment's sign-out flow
    std::optional<WebHostPolicy> articleHosts;     // ServiceWebHosts::policy()
    NotificationCenter* center = nullptr;          // the default centre
};

// The logic of the troubleshooting pane: once per connection attempt it
// checks the account, shows the matching card and carries out its buttons.
// The dashboard hands it the failed connection's diagnostics and error.
class TroubleshootViewModel : public QObject {
    Q_OBJECT

public:
    using Action = TroubleshootCard::Action;

    explicit TroubleshootViewModel(TroubleshootEnvironment environment = {}, QObject* parent = nullptr);

    // What the dashboard hands over for a failed connection; also looks for
    // a support article in the error.
    void requestTroubleshoot(std::optional<QVariantMap> utcProperties, std::optional<AppError> error);
    // The article link of the current error: kept only when the error's
    // link text is exactly one https address on the service's sites.
    void detectSupportArticleURL();

    // The pane is about to show: checks the account when the connection
    // attempt changed since the last check.
    void appear();
    void perform(Action action);

    bool loading() const { return m_loading; }
    const std::optional<TroubleshootCard>& card() const { return m_card; }
    std::optional<QUrl> supportArticleURL() const { return m_supportArticleURL; }
    const std::optional<QVariantMap>& utcProperties() const { return m_utcProperties; }
    const std::optional<AppError>& error() const { return m_error; }

    // The link in `text` when the whole text is one https address the
    // policy allows.
    static std::optional<QUrl> articleLink(const QString& text, const WebHostPolicy& hosts);

signals:
    void changed();

private:
    void check();
    void show(TroubleshootModel::UserStatus status);
    void dismiss();
    void open(const QUrl& url) const;

    TroubleshootEnvironment m_environment;
    NotificationCenter& m_center;
    WebHostPolicy m_hosts;
    TroubleshootModel m_model;
    std::optional<QString> m_shownForConnectionId;
    bool m_loading = false;
    std::optional<TroubleshootCard> m_card;
    std::optional<QUrl> m_supportArticleURL;
    std::optional<QVariantMap> m_utcProperties;
    std::optional<AppError> m_error;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
