#pragma once

#include "LeftPanelViewController.h"

#include <DashboardTableModel.h>
#include <LocationListModel.h>
#include <LocationsCellView.h>

#include <QWidget>

class QFrame;
class QListView;
class QPushButton;
class QStackedWidget;

// The dashboard's tab bar and the table below it: locations, the dedicated
// IP (its tab only when the user has one) and the favourites of the left
// panel. Rows are painted by the lists' row painter; a click, or Return on
// the current row, connects.
// Shows DashboardTableModel and forwards clicks to it.
class DashboardLocationsTable : public QWidget {
    Q_OBJECT

public:
    struct Dependencies {
        DashboardTableModel::Dependencies table;
        LeftPanelViewModel::Dependencies leftPanel;
    };

    explicit DashboardLocationsTable(Dependencies dependencies, QWidget* parent = nullptr);

    DashboardTableModel& model() { return *m_model; }
    QListView* tableView() const { return m_table; }
    LocationListModel& rows() { return *m_rows; }
    LocationsCellView* cells() const { return m_cells; }
    LeftPanelViewController* leftPanel() const { return m_leftPanel; }
    QPushButton* tabButton(DashboardTableModel::Tab tab) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTabs();
    void showRows();
    // A row clicked, or Return on the current one.
    void chooseRow(const LocationsCellView::ServerPtr& server);

    DashboardTableModel* m_model;
    LocationListModel* m_rows;
    LocationsCellView* m_cells;
    QListView* m_table;
    LeftPanelViewController* m_leftPanel;
    QStackedWidget* m_pages;
    QPushButton* m_tabs[3] = {};
    QFrame* m_underlines[3] = {};
};
