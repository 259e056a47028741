#pragma once

#include "WebHostPolicy.h"
#include "WebView.h"

#include <QColor>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QPushButton;
class QProgressBar;
class QStackedLayout;
class WebPageErrorView;

// A small sheet showing an add-on's web page with Get and Cancel. The
// presenter sets addonURL before the sheet shows and hears the return code
// through finished(): GetCode for Get, CancelCode for Cancel. Get ends the
// sheet only while the page is one of the service's own; a page elsewhere
// is never offered for buying.
//
// Before the page loads it is probed once (a GET with a 60 s time-out); the
// page is loaded whatever the probe's outcome. A page that cannot be loaded
// shows WebPageErrorView in its place, whose Retry loads it again; when no
// web view can be made, the error view says why and nothing is probed.
class AddonDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    static constexpr int GetCode = 1;
    static constexpr int CancelCode = -1001;
    static constexpr std::chrono::milliseconds Timeout{60000};
    // The sheet's background.
    static inline const QColor SheetColor{53, 59, 105};
    // Sends the probe; `done` runs on the main thread when it has ended, whatever its outcome.
    using Probe = std::function<void(const QUrl& url, std::function<void()> done)>;

    explicit AddonDialog(WebHostPolicy hosts, Probe probe = nullptr, QWidget* parent = nullptr);
    ~AddonDialog() override;

    QUrl addonURL;
    bool loading() const { return m_loading; }
    WebView* webview() const { return m_webview; }
    QPushButton* getButton() const { return m_get; }
    QPushButton* cancelButton() const { return m_cancel; }
    WebPageErrorView* errorView() const { return m_error; }
    bool isShowingError() const;

    // Starts the probe and then the load (the view has loaded).
    void viewDidLoad();
    void getClicked();
    void cancelClicked();

    // Shows the dialog as a window-modal sheet over `anchor`'s window;
    // `completion` hears the return code once.
    static AddonDialog* beginSheet(const QUrl& addonURL, QWidget* anchor, WebHostPolicy hosts,
                                   std::function<void(int code)> completion, Probe probe = nullptr);

signals:
    void loadingChanged(bool loading);
    void finished(int code);

private:
    void setLoading(bool loading);
    void pageFailed(const WebView::LoadError& error);
    void end(int code);
    static Probe defaultProbe();

    WebHostPolicy m_hosts;
    Probe m_probe;
    QPointer<WebView> m_webview;
    QStackedLayout* m_pages;
    WebPageErrorView* m_error;
    QPushButton* m_get;
    QPushButton* m_cancel;
    QProgressBar* m_busy;
    bool m_loading = false;
    bool m_ended = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
