#include "LeftPanelViewController.h"

#include <QListView>
#include <QVBoxLayout>

LeftPanelViewController::LeftPanelViewController(LeftPanelViewModel::Dependencies dependencies, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("leftPanel"));
    m_model = new LeftPanelViewModel(std::move(dependencies), this);
    m_rows = new LeftPanelListModel(*m_model, this);
    m_cells = new LeftPanelCellView(this);
    m_table = new QListView(this);
    m_table->setObjectName(QStringLiteral("leftPanelTable"));
    m_table->setModel(m_rows);
    m_table->setItemDelegate(m_cells);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setMouseTracking(true);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setUniformItemSizes(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    connect(m_cells, &LeftPanelCellView::rowClicked, this, [this](int row) { m_model->rowClicked(row); });
}

void LeftPanelViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_model->buildContent();
}
