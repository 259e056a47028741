#pragma once

#include <CountriesModel.h>
#include <DedicatedConnectFlow.h>

#include <QWidget>

class QLabel;
class QPushButton;

// The Dedicated tab: the user's dedicated IP as one card (flag and address)
// that connects when clicked (DedicatedConnectFlow), and a way back to the
// dashboard.
class DedicatedViewController : public QWidget {
    Q_OBJECT

public:
    struct Dependencies {
        CountriesModel::Dependencies model;
        std::shared_ptr<AlertPresenting> alerts;
        DedicatedConnectFlow::KillSession killSession;
        std::function<bool()> checkUserCanConnect;  // none: the account check
    };

    explicit DedicatedViewController(QWidget* parent = nullptr);
    DedicatedViewController(QWidget* parent, Dependencies dependencies);

    CountriesModel& model() { return *m_model; }
    const CountriesModel::ServerPtr& server() const { return m_server; }
    QPushButton* card() const { return m_card; }
    QLabel* titleLabel() const { return m_title; }

    // Fills the card from the stored dedicated-IP record.
    void refresh();
    void click();
    void popVC();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dependencies m_dependencies;
    CountriesModel* m_model;
    CountriesModel::ServerPtr m_server;
    QLabel* m_flag;
    QLabel* m_title;
    QPushButton* m_card;
    QPushButton* m_back;
};
