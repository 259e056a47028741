#pragma once

#include <ReferAFriendMessageModel.h>

#include <QWidget>

class QLabel;

// The dashboard's one-line invitation to refer a friend: the message and a
// link-coloured call to action; a click opens the refer-a-friend tab.
// ReferAFriendMessageModel decides when it shows.
class ReferAFriendMessageController : public QWidget {
    Q_OBJECT

public:
    explicit ReferAFriendMessageController(ReferAFriendMessageModel::Dependencies dependencies = {},
                                           QWidget* parent = nullptr);

    ReferAFriendMessageModel& model() { return *m_model; }
    QLabel* messageLabel() const { return m_message; }
    // The strip's rich text: both texts escaped, the call to action in the
    // current appearance's link colour.
    static QString buildMessage(const QString& message, const QString& button);

    // Clicking the strip. Every appearance of the dashboard with the strip
    // on it is reported (event 94).
    void messageClicked();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ReferAFriendMessageModel* m_model;
    QLabel* m_message = nullptr;
    bool m_followingHide = false;
};
