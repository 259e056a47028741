#pragma once

#include "WebView.h"

#include <QWidget>

class QLabel;
class QPushButton;

// What a web window shows instead of a page that could not be loaded at
// all (no connection, an unknown host, a time-out): one plain sentence and
// a Retry button, in the kit's colours. For an address the window may not
// show at all, or a page no web view could be made for, the sentence says
// so and there is no Retry.
class WebPageErrorView : public QWidget {
    Q_OBJECT

public:
    explicit WebPageErrorView(QWidget* parent = nullptr);

    // The failed load's sentence with Retry, or (refused) the sentence that
    // the page cannot be shown here, without.
    void setRefused(bool refused);
    bool isRefused() const { return m_refused; }
    // The sentence for a page no web view could be made for (`why`, as the
    // factory said), without Retry: it would not make one either.
    void setNoView(WebViewFactory::NoView why);

    QLabel* messageLabel() const { return m_message; }
    QPushButton* retryButton() const { return m_retry; }

signals:
    void retryRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    void say(const char* key, bool retry);

    QLabel* m_message;
    QPushButton* m_retry;
    bool m_refused = false;
};
