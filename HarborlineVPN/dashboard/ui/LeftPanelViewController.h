#pragma once

#include "LeftPanelCellView.h"
#include "LeftPanelListModel.h"

#include <LeftPanelViewModel.h>

#include <QWidget>

class QListView;

// The left panel: the favourite locations under their heading; a click on
// one connects to it (after the account check). Shows LeftPanelViewModel,
// rebuilt each time the panel comes on screen.
class LeftPanelViewController : public QWidget {
    Q_OBJECT

public:
    explicit LeftPanelViewController(LeftPanelViewModel::Dependencies dependencies, QWidget* parent = nullptr);

    LeftPanelViewModel& model() { return *m_model; }
    QListView* tableView() const { return m_table; }
    LeftPanelCellView* cells() const { return m_cells; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    LeftPanelViewModel* m_model;
    LeftPanelListModel* m_rows;
    LeftPanelCellView* m_cells;
    QListView* m_table;
};
