#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// What a web window shows instead of a page that could not be loaded at
// all (no connection, an unknown host, a time-out): one plain sentence and
// a Retry button, in the kit's colours. For an address the window may not
// show at all, the sentence says so and there is no Retry.
class WebPageErrorView : public QWidget {
    Q_OBJECT

public:
    explicit WebPageErrorView(QWidget* parent = nullptr);

    // The failed load's sentence with Retry, or (refused) the sentence that
    // the page cannot be shown here, without.
    void setRefused(bool refused);
    bool isRefused() const { return m_refused; }

    QLabel* messageLabel() const { return m_message; }
    QPushButton* retryButton() const { return m_retry; }

signals:
    void retryRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    QLabel* m_message;
    QPushButton* m_retry;
    bool m_refused = false;
};
