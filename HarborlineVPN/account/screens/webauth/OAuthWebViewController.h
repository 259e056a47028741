#pragma once

#include "OAuthWebViewModel.h"
#include "SignInSheetPolicy.h"
#include "WebHostPolicy.h"
#include "WebView.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class WebPageErrorView;

// Shows an OAuth authorization page in a web view and catches the
// navigation to the redirect address: the owner's onIntercept hears it and,
// when it answers true, the navigation is never loaded. The owner also
// supplies onWillCancel, called when the user cancels (the Cancel button of
// a sheet, or closing the window, which never closes by itself).
//
// What loads is SignInSheetPolicy's choice over the service's `hosts`: an
// outside identity provider's pages when the sign-in goes there, and a
// link the user clicks to another site goes to the browser. A line over
// the page always names the host of the page shown. The web view stays
// hidden behind a spinner until the first page has loaded or failed. When
// no web view can be made, the sheet shows why in the page's place.
class OAuthWebViewController : public QWidget {
    Q_OBJECT

public:
    struct Options {
        bool willBecomeSheet = false;
        WebViewOptions webView;
        WebHostPolicy hosts;
    };

    explicit OAuthWebViewController(Options options, QWidget* parent = nullptr);
    ~OAuthWebViewController() override;

    void setStartURL(const QUrl& url);
    QUrl startURL() const { return m_model.startURL(); }
    void setInterceptURLString(const std::optional<QString>& text) { m_model.setInterceptURLString(text); }
    std::optional<QString> interceptURLString() const { return m_model.interceptURLString(); }
    std::function<bool(const QUrl&)> onIntercept;
    std::function<void()> onWillCancel;

    // Loads the start page the first time the view shows.
    void appear();
    void load(const QUrl& url);
    void cancel();
    void showLoadError(const QString& description);

    WebView* webView() const { return m_webView; }
    // What shows in the page's place when no web view could be made; null otherwise.
    WebPageErrorView* noPageView() const { return m_noPage; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    bool isLoadingOverlayShown() const;
    QLabel* hostLine() const { return m_hostLine; }
    // The address of the page shown; empty before the first and while a
    // page of the sheet's own (the error text) shows.
    const QUrl& shownPage() const { return m_shownPage; }
    const OAuthWebViewModel& model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    WebView::Policy decide(const WebView::Navigation& navigation);
    void pageFinished();
    void pageFailed(const WebView::LoadError& error);
    void revealPage();
    void setShownPage(const QUrl& url);

    Options m_options;
    SignInSheetPolicy m_policy;
    OAuthWebViewModel m_model;
    QUrl m_shownPage;
    QLabel* m_hostLine;
    QPointer<WebView> m_webView;
    QWidget* m_overlay;
    QProgressBar* m_progressIndicator;
    QPushButton* m_cancelButton = nullptr;
    WebPageErrorView* m_noPage = nullptr;
    bool m_requested = false;
};
