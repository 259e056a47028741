#include "LeftPanelViewController.h"

#include <L10n.h>
#include <LocationTableView.h>

#include <QListView>
#include <QVBoxLayout>

LeftPanelViewController::LeftPanelViewController(LeftPanelViewModel::Dependencies dependencies, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("leftPanel"));
    m_model = new LeftPanelViewModel(std::move(dependencies), this);
    m_rows = new LeftPanelListModel(*m_model, this);
    m_cells = new LeftPanelCellView(this);
    // Return on the current row connects as a click does; the arrows only
    // move it.
    auto* table = new LocationTableView(L10n::text("dashboard.tab.favorites"), this);
    m_table = table;
    m_table->setObjectName(QStringLiteral("leftPanelTable"));
    m_table->setModel(m_rows);
    m_table->setItemDelegate(m_cells);
    m_table->setUniformItemSizes(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    connect(m_cells, &LeftPanelCellView::rowClicked, this, [this](int row) { m_model->rowClicked(row); });
    connect(table, &LocationTableView::rowActivated, this,
            [this](const QModelIndex& index) { m_model->rowClicked(index.row()); });
}

void LeftPanelViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_model->buildContent();
}
