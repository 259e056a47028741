#pragma once

#include "AlertPresenting.h"
#include "EventTracker.h"
#include "NotificationCenter.h"
#include "SupportTicketModel.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the support tab reaches outside itself; an empty member takes the
// default named beside it.
struct SupportViewEnvironment {
    // A ticket model over the shared back-end client and fresh stores.
    std::function<SupportTicketModel()> makeModel;
    std::function<EventTracker()> makeEventTracker; // EventTracker::makeDefault()
    std::function<void(const QUrl&)> openUrl;       // AlertEnvironment's openUrl
    std::shared_ptr<AlertPresenting> alerts;        // dialogs
    NotificationCenter* center = nullptr;           // the default centre
};

// The logic of the support tab: which pane shows (the options, the FAQ
// page, the ticket form, live chat), the ticket form's text limit, error
// line and sending, and the tab's links. The widget shows its state.
class SupportViewModel : public QObject {
    Q_OBJECT

public:
    enum class SupportViews { FaqView = 0, SupportTicketView = 1, LiveChat = 2, Option = 3 };
    Q_ENUM(SupportViews)

    // Which of the panes' views are visible for a selection.
    struct Visibility {
        bool supportImage;
        bool supportHeading;
        bool feedbackHeading;
        bool ticketPane;
        bool optionPane;
        bool operator==(const Visibility&) const = default;
    };
    static Visibility visibility(SupportViews view);
    // The text key of the heading over a pane: each pane says what it offers.
    static const char* feedbackTitleKey(SupportViews view);

    static constexpr const char* EmptyMessageError = "Message can not be empty.";

    explicit SupportViewModel(SupportViewEnvironment environment = {}, QObject* parent = nullptr);

    SupportViews selectedView() const { return m_selected; }
    void select(SupportViews view);
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    bool submitting() const { return m_submitting; }
    const SupportTicketModel& model() const { return m_model; }

    // The tab is about to show / has shown.
    void willAppear();
    void didAppear();
    // Back from a pane to the options; from the options to the dashboard.
    void back();
    // The ticket text changed: cut to the limit (with the warning) and kept
    // as the message. Returns the text the form should hold.
    QString textChanged(const QString& text);
    // Sends `text` unless it is blank. On success the form is emptied
    // (clearText); after a failure it keeps the text for another try.
    void submit(const QString& text);
    void chatNow() const;
    void openFaqs() const;
    void openMemberArea() const;

    static QUrl liveChatPage();
    static QUrl faqsPage();

signals:
    void changed();
    // The form's text is to be emptied.
    void clearText();

private:
    void setError(std::optional<QString> error);
    void open(const QUrl& url) const;
    void present(AlertDescription alert) const;

    SupportViewEnvironment m_environment;
    NotificationCenter& m_center;
    SupportTicketModel m_model;
    SupportViews m_selected = SupportViews::Option;
    std::optional<QString> m_errorMessage;
    bool m_submitting = false;
    std::vector<NotificationCenter::Observation> m_observations;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
