#pragma once

#include "AssetCatalog.h"

#include <QWidget>

// One tab of a segmented strip (the location lists' tabs): a container whose
// .ui file (or owner) gives it a title label tagged 2 and a selection
// indicator tagged 1 (see ViewTag). The owning screen sets `isSelected` and
// then calls updateSelection(): the title turns bold orange and the
// indicator shows when selected; otherwise the title takes the catalogue's
// "TabText" colour and the indicator hides.
class CustomTabView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected)

public:
    static constexpr int TitleTag = 2;
    static constexpr int IndicatorTag = 1;
    static constexpr const char* TitleColorName = "TabText";
    static QColor selectedTitleColor() { return QColor(253, 89, 0); }

    explicit CustomTabView(QWidget* parent = nullptr, AssetCatalog catalog = AssetCatalog::main());

    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected) { m_isSelected = selected; }

    // A missing title label or indicator is a fault of the screen's layout:
    // it is logged and that part is left alone.
    void updateSelection();

private:
    AssetCatalog m_catalog;
    bool m_isSelected = false;
};
