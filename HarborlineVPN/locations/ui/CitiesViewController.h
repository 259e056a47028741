#pragma once

#include <CitiesControllerModel.h>
#include <ContentUpdateDelegate.h>

#include <AlertPresenting.h>

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class LocationListModel;
class LocationsCellView;

// The cities of one country: a back button, the country's name, a search
// field and the list, whose rows connect when clicked.
class CitiesViewController : public QWidget, public ContentUpdateDelegate, public CitiesModelDelegate {
    Q_OBJECT

public:
    using ServerPtr = CitiesControllerModel::ServerPtr;

    struct Dependencies {
        CitiesControllerModel::Dependencies model;
        std::shared_ptr<AlertPresenting> alerts;
        std::function<bool()> checkUserCanConnect;
    };

    explicit CitiesViewController(QWidget* parent = nullptr);
    CitiesViewController(QWidget* parent, Dependencies dependencies);

    CitiesControllerModel& model() { return *m_model; }
    LocationListModel& listModel() { return *m_list; }
    QLineEdit* searchField() const { return m_search; }
    QLabel* lblCity() const { return m_empty; }
    QListView* tableView() const { return m_table; }

    // The explore container hands over the country before showing this page.
    void showCountry(const QList<ServerPtr>& cities, const QString& countryName);
    void searchTextChanged(const QString& text);
    void selectServer(const ServerPtr& server);

    void reloadRow(const QString& id) override;
    void reloadAll() override;
    void systemExtensionRequired() override;

signals:
    void goBack();

protected:
    bool event(QEvent* event) override;

private:
    Dependencies m_dependencies;
    CitiesControllerModel* m_model;
    LocationListModel* m_list;
    LocationsCellView* m_cells;
    QPushButton* m_back;
    QLabel* m_title;
    QLineEdit* m_search;
    QLabel* m_empty;
    QListView* m_table;
};
