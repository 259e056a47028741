#include "FavoritesCellView.h"

FavoritesCellView::FavoritesCellView(QObject* parent, FlagImages* flags) : LocationsCellView(parent, flags) {
    setSuppressArrow(true);
}
