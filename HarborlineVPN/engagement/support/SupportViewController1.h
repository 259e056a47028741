#pragma once

#include "BaseViewController.h"
#include "Clock.h"
#include "FaqWebView.h"
#include "LiveChatViewController.h"
#include "SupportTicketViewController.h"
#include "SupportViewModel.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class SupportButton;


// The support tab of the main window: an option pane (FAQ, ticket, live
// chat) and the three panes it leads to. SupportViewModel holds the logic;
// the FAQ page shows 0.8 s after the tab appears, behind a spinner.
class SupportViewController1 : public BaseViewController {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds FaqRevealDelay{800};

    explicit SupportViewController1(SupportViewEnvironment environment = {}, FaqWebView::Options faqOptions = {},
                                    Clock* clock = nullptr, QWidget* parent = nullptr);

    SupportViewModel& viewModel() { return m_viewModel; }
    SupportButton* faqButton() const { return m_faqButton; }
    SupportButton* ticketButton() const { return m_ticketButton; }
    SupportButton* chatButton() const { return m_chatButton; }
    QPushButton* backButton() const { return m_back; }
    QPlainTextEdit* textViewMessage() const { return m_ticketView->textViewMessage(); }
    QLabel* errorLabel() const { return m_ticketView->errorLabel(); }
    QPushButton* submitButton() const { return m_ticketView->submitButton(); }
    QPushButton* memberAreaButton() const { return m_ticketView->memberAreaButton(); }
    QWidget* optionView() const { return m_optionView; }
    QWidget* supportTicketView() const { return m_ticketView; }
    QWidget* faqView() const { return m_faqView; }
    QWidget* liveChatView() const { return m_liveChatView; }
    FaqWebView* webView() const { return m_webView; }
    QProgressBar* faqActivityIndicator() const { return m_faqSpinner; }
    QProgressBar* activityIndicator() const { return m_ticketView->activityIndicator(); }
    QLabel* supportImage() const { return m_supportImg; }
    QLabel* supportHeading() const { return m_lblSupport; }
    QLabel* feedbackHeading() const { return m_lblFeedback; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildOptionView();
    void update();

    SupportViewModel m_viewModel;
    ScopedTimer m_reveal;
    QPushButton* m_back;
    QLabel* m_supportImg;
    QLabel* m_lblSupport;
    QLabel* m_lblFeedback;
    QStackedWidget* m_panes;
    QWidget* m_optionView = nullptr;
    SupportButton* m_faqButton = nullptr;
    SupportButton* m_ticketButton = nullptr;
    SupportButton* m_chatButton = nullptr;
    SupportTicketViewController* m_ticketView = nullptr;
    QWidget* m_faqView;
    FaqWebView* m_webView;
    QProgressBar* m_faqSpinner;
    LiveChatViewController* m_liveChatView;
};
