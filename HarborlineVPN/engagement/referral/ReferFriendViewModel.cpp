#include "ReferFriendViewModel.h"

#include <AlertAddresses.h>
#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <L10n.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

ReferAFriendModel makeModel(const ReferFriendEnvironment& environment) {
    return environment.makeModel ? environment.makeModel() : ReferAFriendModel::makeDefault();
}

QString website(bool trailingSlash) {
    QString address = AlertAddresses::websiteHome();
    if (!trailingSlash && address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

ReferFriendViewModel::ReferFriendViewModel(ReferFriendEnvironment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)), m_model(makeModel(m_environment)) {}

void ReferFriendViewModel::appear() {
    std::weak_ptr<bool> alive = m_alive;
    m_model.fetchReferralLink([this, alive](const ApiResult<QString>& reply) {
        if (alive.expired())
            return;
        // A link clears the error line of an earlier failed fetch, which is
        // over; a failure leaves the link of an earlier fetch in place.
        if (reply.isSuccess()) {
            m_referralLink = reply.value();
            m_errorMessage.reset();
        } else {
            m_errorMessage = reply.error().localizedDescription;
        }
        emit changed();
    });
}

std::optional<QString> ReferFriendViewModel::share() const {
    m_model.trackShareClicked();
    if (!m_referralLink || m_referralLink->isEmpty())
        return std::nullopt;
    return L10n::format("refer.a.friend.sharing.message %@", {*m_referralLink});
}

void ReferFriendViewModel::copyFromShareMenu() const {
    if (m_referralLink)
        copy(*m_referralLink);
}

QString ReferFriendViewModel::copyLink() const {
    copy(m_referralLink.value_or(website(true)));
    return L10n::text("Link Copied");
}

QUrl ReferFriendViewModel::invitationMail() const {
    // Every character that could end a field is encoded, so the link
    // cannot add recipients or headers of its own.
    const QString body = QString::fromLatin1(EmailBody) + m_referralLink.value_or(website(false));
    const QByteArray query = "subject=" + QUrl::toPercentEncoding(QString::fromLatin1(EmailSubject)) +
                             "&body=" + QUrl::toPercentEncoding(body);
    QUrl mail(QStringLiteral("mailto:"));
    mail.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return mail;
}

void ReferFriendViewModel::inviteViaEmail() const {
    open(invitationMail());
}

QUrl ReferFriendViewModel::learnMorePage() const {
    return appendingAppQueryItems(QUrl(AlertAddresses::membersHome()));
}

void ReferFriendViewModel::learnMore() const {
    open(learnMorePage());
}

void ReferFriendViewModel::open(const QUrl& url) const {
    if (m_environment.openUrl)
        m_environment.openUrl(url);
    else
        AlertEnvironment::shared().open(url);
}

void ReferFriendViewModel::copy(const QString& text) const {
    if (m_environment.copyToClipboard)
        m_environment.copyToClipboard(text);
    else if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}
