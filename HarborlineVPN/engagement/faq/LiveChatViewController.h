#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QPushButton;

// A screen whose one button opens the company website's home page (with
// the application's query items) in the user's browser.
class LiveChatViewController : public QWidget {
    Q_OBJECT

public:
    explicit LiveChatViewController(std::function<void(const QUrl&)> openUrl = nullptr, QWidget* parent = nullptr);
    static QUrl liveChatPage();
    void liveChatClicked();
    QPushButton* button() const { return m_button; }

private:
    std::function<void(const QUrl&)> m_openUrl;
    QPushButton* m_button;
};
