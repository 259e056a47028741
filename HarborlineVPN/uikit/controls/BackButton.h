#pragma once

#include <QPushButton>

// The kit's one way back: a chevron and a short title ("Back") in the link
// colour, with no border or fill, underlined while the pointer is over it.
// Its text and accessible name are the title alone; the chevron is drawn.
class BackButton : public QPushButton {
    Q_OBJECT

public:
    explicit BackButton(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};
