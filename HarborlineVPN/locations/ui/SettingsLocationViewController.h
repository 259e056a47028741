#pragma once

#include <SettingsLocationModel.h>
#include <NotificationCenter.h>

#include <QDialog>

class QLabel;
class QListView;
class QPushButton;
class LocationListModel;
class LocationsCellView;

// The chooser of the auto-connect location: the countries by name, a
// country's cities on its arrow, back to the countries; a picked row goes to
// the delegate and closes the chooser, as does a connection that starts.
//
// For the General preferences: implement SettingsLocationSelectionDelegate
// (store the row as the auto-connect location) and call
//     SettingsLocationViewController::present(pane, pane);
// The chooser opens window-modal over the pane, loads the countries each
// time it is shown, and deletes itself when it closes. Main thread.
class SettingsLocationViewController : public QDialog {
    Q_OBJECT

public:
    using ServerPtr = std::shared_ptr<KeelDataFetcherTypes::Server>;

    explicit SettingsLocationViewController(QWidget* parent = nullptr,
                                            std::shared_ptr<KeelDataFetcher> fetcher = nullptr,
                                            NotificationCenter* center = nullptr);

    // Opens a chooser window-modal over `owner` (which must outlive it, as
    // must `delegate`); it deletes itself when closed. Returns the chooser.
    static SettingsLocationViewController* present(QWidget* owner, SettingsLocationSelectionDelegate* delegate,
                                                   std::shared_ptr<KeelDataFetcher> fetcher = nullptr,
                                                   NotificationCenter* center = nullptr);

    void setDelegate(SettingsLocationSelectionDelegate* delegate) { m_delegate = delegate; }
    const QList<ServerPtr>& content() const { return m_content; }
    QListView* tableView() const { return m_table; }
    bool showingCities() const { return m_showingCities; }
    const QString& titleText() const { return m_titleText; }

    // Loads the countries (again).
    void load();
    void moreButtonClicked(int row);
    void backButtonClicked();
    // A row was picked; a row outside the list (none selected: -1) only
    // closes the chooser.
    void selectRow(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setContent(QList<ServerPtr> content);

    SettingsLocationModel m_model;
    SettingsLocationSelectionDelegate* m_delegate = nullptr;
    QList<ServerPtr> m_countries;
    QList<ServerPtr> m_content;
    bool m_showingCities = false;
    QString m_titleText;
    LocationListModel* m_list;
    LocationsCellView* m_cells;
    QListView* m_table;
    QLabel* m_title;
    QPushButton* m_back;
    NotificationCenter::Observation m_stateObservation;
};
