#pragma once

#include <DashboardCancelModel.h>

#include <QWidget>

class QPushButton;

// The card shown while a connection is dialled: one button that abandons
// the attempt. The button stays disabled until the firewall has answered,
// so a second click cannot start a second question.
class DashboardCancelController : public QWidget {
    Q_OBJECT

public:
    explicit DashboardCancelController(DashboardCancelModel model, QWidget* parent = nullptr);

    QPushButton* button() const { return m_button; }
    void cancelConnectionClicked();

private:
    DashboardCancelModel m_model;
    QPushButton* m_button;
};
