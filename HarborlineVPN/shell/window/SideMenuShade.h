#pragma once

#include <QImage>
#include <QWidget>

// The blurred, dimmed picture of the current screen behind the side menu.
// A click on it asks to close the menu.
class SideMenuShade : public QWidget {
    Q_OBJECT

public:
    // The blur radius in logical pixels.
    static constexpr qreal BlurRadius = 1.5;

    // Takes a blurred picture of `screen` (may be null: the shade alone).
    explicit SideMenuShade(QWidget* screen, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_blurred;
};
