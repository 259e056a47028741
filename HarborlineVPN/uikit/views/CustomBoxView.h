#pragma once

#include "LayerStyle.h"

#include <QFrame>

// A box that, once `isAddShadow` is set, draws a thin dark-grey border
// (0.5) around itself in place of a shadow. Clearing the flag leaves the
// border as it is.
class CustomBoxView : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool isAddShadow READ isAddShadow WRITE setIsAddShadow)

public:
    explicit CustomBoxView(QWidget* parent = nullptr);

    bool isAddShadow() const { return m_isAddShadow; }
    void setIsAddShadow(bool on);

    const LayerStyle& layerStyle() const { return m_layer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isAddShadow = false;
    LayerStyle m_layer;
};
