#pragma once

#include "LocationsCellView.h"

// The row painter of the favourites list: a location row without the arrow
// towards a country's cities. The star removes a favourite (and adds the
// location back when pressed again), then reports the row.
class FavoritesCellView : public LocationsCellView {
    Q_OBJECT

public:
    explicit FavoritesCellView(QObject* parent = nullptr, FlagImages* flags = nullptr);
};
