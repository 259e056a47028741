#pragma once

#include "NotificationBarModel.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The notification bar: a coloured strip with the message, up to two
// buttons and a close button. It shows NotificationBarModel and hides
// itself while the model is hidden.
class NotificationBarController : public QWidget {
    Q_OBJECT

public:
    explicit NotificationBarController(NotificationCenter& center = NotificationCenter::defaultCenter(),
                                       QWidget* parent = nullptr);

    NotificationBarModel& model() { return *m_model; }
    QLabel* messageLabel() const { return m_label; }
    QPushButton* primaryButton() const { return m_primary; }
    QPushButton* secondaryButton() const { return m_secondary; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showModel();

    NotificationBarModel* m_model;
    QLabel* m_label;
    QPushButton* m_primary;
    QPushButton* m_secondary;
    QPushButton* m_close;
};
