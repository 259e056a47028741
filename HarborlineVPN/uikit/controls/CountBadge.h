#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

// The red round badge with a number that a tab button shows at its
// trailing edge: 22 by 22, white digits in a 15-pixel system font on the
// named colour "CountBadgeFill".
class CountBadge : public QWidget {
    Q_OBJECT

public:
    static constexpr int Diameter = 22;

    explicit CountBadge(QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    void setCount(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QLabel> m_label;
};
