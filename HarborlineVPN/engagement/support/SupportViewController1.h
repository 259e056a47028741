#pragma once

#include "BaseViewController.h"
#include "FaqWebView.h"
#include "LiveChatViewController.h"
#include "SupportTicketViewController.h"
#include "SupportViewModel.h"

#include <QPointer>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class SupportButton;


// The support tab of the main window: an option pane (FAQ, ticket, live
// chat) and the three panes it leads to. SupportViewModel holds the logic.
// Picking the FAQ opens the FAQ page in a window of its own; its pane keeps
// a button that brings that window back.
class SupportViewController1 : public BaseViewController {
    Q_OBJECT

public:
    explicit SupportViewController1(SupportViewEnvironment environment = {}, FaqWebView::Options faqOptions = {},
                                    QWidget* parent = nullptr);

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
    QWidget* faqView() const { return m_webView; }
    QWidget* liveChatView() const { return m_liveChatView; }
    FaqWebView* webView() const { return m_webView; }
    QProgressBar* activityIndicator() const { return m_ticketView->activityIndicator(); }
    QLabel* supportImage() const { return m_supportImg; }
    QLabel* supportHeading() const { return m_lblSupport; }
    QLabel* feedbackHeading() const { return m_lblFeedback; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildOptionView();
    void styleOptionButtons();
    void update();

    SupportViewModel m_viewModel;
    std::optional<SupportViewModel::SupportViews> m_shownView;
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
    FaqWebView* m_webView;
    LiveChatViewController* m_liveChatView;
};
