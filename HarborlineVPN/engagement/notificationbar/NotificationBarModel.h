#pragma once

#include <NotificationBarMessage.h>
#include <NotificationCenter.h>

#include <QColor>
#include <QObject>

#include <optional>
#include <vector>

// The notification bar's state: one message at a time, shown on
// "ShowNotification" (object a NotificationBarMessage; any other object
// leaves the bar as it is) and hidden on "HideNotification" or after any of
// its buttons, which go to the message's delegate first. Main thread.
class NotificationBarModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hidden READ hidden NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool closeable READ closeable NOTIFY changed)
    Q_PROPERTY(bool isFromExpire READ isFromExpire NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)

public:
    static constexpr const char* ShowNotification = "ShowNotification";

    explicit NotificationBarModel(NotificationCenter& center = NotificationCenter::defaultCenter(),
                                  QObject* parent = nullptr);

    bool hidden() const { return m_hidden; }
    // The bold start of the text and the rest after it.
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    // None when the message has no such button (an empty title counts as none).
    const std::optional<QString>& primaryButtonTitle() const { return m_primaryButtonTitle; }
    const std::optional<QString>& secondaryButtonTitle() const { return m_secondaryButtonTitle; }
    bool closeable() const { return m_closeable; }
    bool isFromExpire() const { return m_isFromExpire; }
    QColor color() const { return m_color; }
    // The message last shown; kept after a button hid the bar.
    const std::optional<NotificationBarMessage>& notificationShowing() const { return m_showing; }

    void show(const NotificationBarMessage& message);
    void hide();
    void buttonClicked(NotificationBarButton button);

    // The box's fill for a message colour.
    static QColor fill(NotificationBarMessage::Color color);

signals:
    void changed();

private:
    void clearTexts();

    bool m_hidden = true;
    QString m_title;
    QString m_message;
    std::optional<QString> m_primaryButtonTitle;
    std::optional<QString> m_secondaryButtonTitle;
    bool m_closeable = true;
    bool m_isFromExpire = false;
    QColor m_color = fill(NotificationBarMessage::Color::Green);
    std::optional<NotificationBarMessage> m_showing;
    std::vector<NotificationCenter::Observation> m_observations;
};
