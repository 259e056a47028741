#pragma once

#include <LeftPanelViewModel.h>

#include <QAbstractListModel>

// The left panel's rows as a Qt item model over LeftPanelViewModel's
// content: headings and the empty-list line by their kind, favourites with
// the location roles the lists' row painter reads.
class LeftPanelListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { KindRole = Qt::UserRole + 100, HeaderImageRole };

    explicit LeftPanelListModel(LeftPanelViewModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    LeftPanelViewModel& m_model;
};
