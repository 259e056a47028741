#pragma once

#include <QColor>
#include <QPushButton>

// A two-state choice button of the settings panes. The owning pane shows the
// state: it sets `currentColor` to `selectedColor` or `deselectedColor` and
// calls applyBorder() or removeBorder(). The button fills itself with
// `currentColor` (transparent until the pane sets one, or `deselectedColor`
// when that was given first).
class SupportButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QColor selectedColor READ selectedColor WRITE setSelectedColor)
    Q_PROPERTY(QColor deselectedColor READ deselectedColor WRITE setDeselectedColor)
    Q_PROPERTY(qreal round READ round WRITE setRound)
    Q_PROPERTY(bool roundCorners READ roundCorners WRITE setRoundCorners)
    Q_PROPERTY(QColor currentColor READ currentColor WRITE setCurrentColor)

public:
    static QColor borderColor() { return QColor(226, 235, 241); }
    static constexpr qreal BorderWidth = 1.0;

    explicit SupportButton(QWidget* parent = nullptr, const QColor& deselectedColor = QColor());
    explicit SupportButton(const QString& title, QWidget* parent = nullptr);

    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor& color);
    QColor deselectedColor() const { return m_deselectedColor; }
    void setDeselectedColor(const QColor& color);
    // Stored only; applied when `roundCorners` is set.
    qreal round() const { return m_round; }
    void setRound(qreal radius) { m_round = radius; }
    bool roundCorners() const { return m_roundCorners; }
    void setRoundCorners(bool on);
    QColor currentColor() const { return m_currentColor; }
    void setCurrentColor(const QColor& color);

    void applyBorder();
    void removeBorder();

    qreal cornerRadius() const { return m_cornerRadius; }
    qreal borderWidth() const { return m_borderWidth; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_selectedColor;
    QColor m_deselectedColor;
    qreal m_round = 0;
    bool m_roundCorners = false;
    QColor m_currentColor;
    qreal m_cornerRadius = 0;
    qreal m_borderWidth = 0;
};
