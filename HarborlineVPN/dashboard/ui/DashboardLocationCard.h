#pragma once

#include <KeelDataFetcherServer.h>

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

// The look the first-use and recent cards share: a heading, the location's
// flag and name, and a button that connects to it.
class DashboardLocationCard : public QWidget {
    Q_OBJECT

public:
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;

    DashboardLocationCard(const QString& headingKey, QWidget* parent = nullptr);

    void setServer(const ServerPtr& server);
    QPushButton* button() const { return m_button; }
    QLabel* nameLabel() const { return m_name; }

signals:
    void clicked();

private:
    QLabel* m_flag;
    QLabel* m_name;
    QPushButton* m_button;
};
