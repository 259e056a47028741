#pragma once

#include "INCListener.h"
#include "NotificationCardContent.h"
#include "NotificationItem.h"

#include <QFrame>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

// One notification as a card: icon, title, text, age, up to three
// call-to-action buttons and a close button for a temporary one. Its
// buttons go to the listener; the card never changes its own state.
class NotificationCell : public QFrame {
    Q_OBJECT

public:
    explicit NotificationCell(QWidget* parent = nullptr);

    void setNotification(std::optional<NotificationItem> item) { m_notification = std::move(item); }
    const std::optional<NotificationItem>& notification() const { return m_notification; }
    void setListener(std::shared_ptr<INCListener> listener) { m_listener = std::move(listener); }

    // Fills the card from its notification (nothing without one).
    void configure(const QDateTime& now, const QStringList& localizations);
    const NotificationCardContent& content() const { return m_content; }

    QLabel* notificationImageView() const { return m_image; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* descriptionLabel() const { return m_description; }
    QLabel* dateLabel() const { return m_date; }
    QPushButton* crossButton() const { return m_cross; }
    QPushButton* primaryButton() const { return m_primary; }
    QPushButton* secondaryButton() const { return m_secondary; }
    QPushButton* tertiaryButton() const { return m_tertiary; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void press(NotificationCardContent::Button button);
    void applyColors();
    bool isDark() const;

    std::optional<NotificationItem> m_notification;
    std::shared_ptr<INCListener> m_listener;
    NotificationCardContent m_content;
    QLabel* m_image;
    QLabel* m_title;
    QLabel* m_description;
    QLabel* m_date;
    QPushButton* m_cross;
    QPushButton* m_primary;
    QPushButton* m_secondary;
    QPushButton* m_tertiary;
};
