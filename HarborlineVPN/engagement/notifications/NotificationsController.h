#pragma once

#include "NotificationsScreenModel.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The in-app notification centre: a heading and the container in which the
// notification-centre module shows the account's cards. It carries out the
// cards' actions through NotificationsScreenModel and shows the list again
// whenever the bridge builds a new one. Before any sign-in to the document
// store the container stays empty. Each visit (not the window system's
// showing it again) counts as one view of the centre and of its cards.
class NotificationsController : public QWidget {
    Q_OBJECT

public:
    explicit NotificationsController(QWidget* parent = nullptr);
    explicit NotificationsController(NotificationsScreenModel::Environment environment, QWidget* parent = nullptr);

    NotificationsScreenModel& model() { return *m_model; }
    QWidget* ncView() const { return m_ncView; }
    QLabel* titleLabel() const { return m_title; }
    QPushButton* backButton() const { return m_back; }

signals:
    // The back button: the page that opened the screen shows again.
    void backRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showList();

    NotificationsScreenModel* m_model;
    QLabel* m_title;
    QPushButton* m_back;
    QWidget* m_ncView;
};
