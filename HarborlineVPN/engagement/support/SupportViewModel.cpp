#include "SupportViewModel.h"

#include <AlertAddresses.h>
#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <CharacterLimit.h>
#include <DialogAlertPresenter.h>
#include <EngagementAlerts.h>
#include <L10n.h>
#include <Networking.h>
#include <ShellNavigation.h>
#include <UserAuthentication.h>

namespace {

SupportTicketModel makeModel(const SupportViewEnvironment& environment) {
    return environment.makeModel ? environment.makeModel() : SupportTicketModel(Networking::shared());
}

} // namespace

SupportViewModel::Visibility SupportViewModel::visibility(SupportViews view) {
    const bool ticket = view == SupportViews::SupportTicketView;
    const bool option = view == SupportViews::Option;
    return {!ticket, !ticket, !option, !option, option};
}

const char* SupportViewModel::feedbackTitleKey(SupportViews view) {
    switch (view) {
    case SupportViews::FaqView:
        return "support.feedback.faq";
    case SupportViews::LiveChat:
        return "support.feedback.chat";
    case SupportViews::SupportTicketView:
    case SupportViews::Option:
        break;
    }
    return "support.feedback.title";
}

SupportViewModel::SupportViewModel(SupportViewEnvironment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_center(m_environment.center ? *m_environment.center : NotificationCenter::defaultCenter()),
      m_model(makeModel(m_environment)) {
    const auto clearForm = [this](const Notification&) {
        setError(std::nullopt);
        emit clearText();
    };
    m_observations.push_back(m_center.addObserver(QString::fromLatin1(User::LoggedInChangedNotification), clearForm));
    m_observations.push_back(m_center.addObserver(QString::fromLatin1(UserAuthentication::VPNAccountDidChangeNotification), clearForm));
    m_observations.push_back(
        m_center.addObserver(QString::fromLatin1(ScreenNotificationNames::ShowFAQ), [this](const Notification& notification) {
            if (const bool* faq = notification.objectAs<bool>())
                select(*faq ? SupportViews::FaqView : SupportViews::SupportTicketView);
        }));
}

void SupportViewModel::select(SupportViews view) {
    m_selected = view;
    emit changed();
}

void SupportViewModel::willAppear() {
    select(SupportViews::Option);
}

void SupportViewModel::didAppear() {
    (m_environment.makeEventTracker ? m_environment.makeEventTracker() : EventTracker::makeDefault())
        .track(AnalyticsEvent::AppViewFaqs);
    emit clearText();
    setError(std::nullopt);
}

void SupportViewModel::back() {
    if (m_selected != SupportViews::Option)
        select(SupportViews::Option);
    else
        ShellNavigation::show(AppMainTab::Dashboard, m_center);
}

QString SupportViewModel::textChanged(const QString& text) {
    setError(std::nullopt);
    if (text.isEmpty())
        return text;
    const CharacterLimit::Result limited = CharacterLimit::apply(text, m_model.limit);
    if (limited.exceeded)
        present(EngagementAlerts().characterLimitExceeded());
    m_model.message = limited.text;
    return limited.text;
}

void SupportViewModel::submit(const QString& text) {
    if (m_submitting)
        return;
    if (text.trimmed().isEmpty()) {
        setError(QString::fromLatin1(EmptyMessageError));
        return;
    }
    m_errorMessage.reset();
    m_submitting = true;
    m_model.message = text;
    emit changed();
    std::weak_ptr<bool> alive = m_alive;
    m_model.submit([this, alive](bool success) {
        if (alive.expired())
            return;
        m_submitting = false;
        if (success) {
            emit clearText();
            emit changed();
            const auto number = m_model.user().supportTicketNo();
            if (number)
                present(EngagementAlerts().submitTicket(*number));
        } else {
            setError(L10n::text("api.unknown.error.message"));
        }
    });
}

QUrl SupportViewModel::liveChatPage() {
    return appendingAppQueryItems(QUrl(AlertAddresses::websiteHome()));
}

QUrl SupportViewModel::faqsPage() {
    QUrl page(AlertAddresses::websiteHome());
    page.setPath(QStringLiteral("/faqs"));
    return page;
}

void SupportViewModel::chatNow() const {
    open(liveChatPage());
}

void SupportViewModel::openFaqs() const {
    open(faqsPage());
}

void SupportViewModel::openMemberArea() const {
    open(m_model.memberAreaURL());
}

void SupportViewModel::setError(std::optional<QString> error) {
    m_errorMessage = std::move(error);
    emit changed();
}

void SupportViewModel::open(const QUrl& url) const {
    if (m_environment.openUrl)
        m_environment.openUrl(url);
    else
        AlertEnvironment::shared().open(url);
}

void SupportViewModel::present(AlertDescription alert) const {
    DialogAlertPresenter::presentThrough(m_environment.alerts.get(), std::move(alert));
}
