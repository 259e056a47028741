#pragma once

#include <QColor>
#include <QImage>
#include <QPushButton>

// A borderless button that swaps its image on hover, can show the pointing
// hand, and draws its title in a chosen colour over an optional rounded
// fill.
//
// Hover follows the pointer only after `hoverable` has been set (by the .ui
// file or by code): entering shows `hoverImage`, leaving `normalImage`.
// With `revertOnClick` a click puts `normalImage` back before the button's
// clicked() receivers run.
class PVButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QImage image READ image WRITE setImage)
    Q_PROPERTY(bool hoverable READ hoverable WRITE setHoverable)
    Q_PROPERTY(bool revertOnClick READ revertOnClick WRITE setRevertOnClick)
    Q_PROPERTY(QImage normalImage READ normalImage WRITE setNormalImage)
    Q_PROPERTY(QImage hoverImage READ hoverImage WRITE setHoverImage)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE setTitleColor)
    Q_PROPERTY(bool pointingHandCursor READ pointingHandCursor WRITE setPointingHandCursor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    explicit PVButton(QWidget* parent = nullptr);
    explicit PVButton(const QString& title, QWidget* parent = nullptr);

    // The image shown now.
    QImage image() const { return m_image; }
    void setImage(const QImage& image);

    bool hoverable() const { return m_hoverable; }
    void setHoverable(bool on);
    // Whether hover currently swaps the image.
    bool tracksHover() const { return m_tracksHover; }

    bool revertOnClick() const { return m_revertOnClick; }
    void setRevertOnClick(bool on) { m_revertOnClick = on; }
    QImage normalImage() const { return m_normalImage; }
    void setNormalImage(const QImage& image) { m_normalImage = image; }
    QImage hoverImage() const { return m_hoverImage; }
    void setHoverImage(const QImage& image) { m_hoverImage = image; }
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    // Invalid: the palette's button text.
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& color);
    bool pointingHandCursor() const { return m_pointingHandCursor; }
    void setPointingHandCursor(bool on);
    // Invalid: no fill.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // The screens' main action: filled in the named colour "ActionFill" (a
    // deep orange), white title, rounded, the pointing hand, at least 40 px
    // high.
    void setFilledActionStyle();

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void init();

    QImage m_image;
    bool m_hoverable = true;
    bool m_tracksHover = false;
    bool m_revertOnClick = false;
    QImage m_normalImage;
    QImage m_hoverImage;
    qreal m_cornerRadius = 0;
    QColor m_titleColor;
    bool m_pointingHandCursor = false;
    QColor m_backgroundColor;
};
