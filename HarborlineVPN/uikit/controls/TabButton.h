#pragma once

#include "CountBadge.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QPushButton>

// A tab of the main window's tab bar: a leading image and a title, with one
// look when `selected` and another when not, and a red count badge at its
// trailing edge while `count` is 1 or more.
//
// The colour setters only store; the look changes at the next change of
// `selected`. The image setters show their image at once when it belongs to
// the current state.
class TabButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool selected READ selected WRITE setSelected)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE setTitleColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QImage leadingImage READ leadingImage WRITE setLeadingImage)
    Q_PROPERTY(QColor selectedTitleColor READ selectedTitleColor WRITE setSelectedTitleColor)
    Q_PROPERTY(QColor selectedBackgroundColor READ selectedBackgroundColor WRITE setSelectedBackgroundColor)
    Q_PROPERTY(QImage selectedLeadingImage READ selectedLeadingImage WRITE setSelectedLeadingImage)
    Q_PROPERTY(int count READ count WRITE setCount)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)

public:
    static constexpr int BadgeTrailingInset = 10;

    explicit TabButton(QWidget* parent = nullptr);
    explicit TabButton(const QString& title, QWidget* parent = nullptr);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& color) { m_titleColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    QImage leadingImage() const { return m_leadingImage; }
    void setLeadingImage(const QImage& image);
    QColor selectedTitleColor() const { return m_selectedTitleColor; }
    void setSelectedTitleColor(const QColor& color) { m_selectedTitleColor = color; }
    QColor selectedBackgroundColor() const { return m_selectedBackgroundColor; }
    void setSelectedBackgroundColor(const QColor& color) { m_selectedBackgroundColor = color; }
    QImage selectedLeadingImage() const { return m_selectedLeadingImage; }
    void setSelectedLeadingImage(const QImage& image);
    int count() const { return m_count; }
    void setCount(int count);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    // What is on screen now.
    QImage shownImage() const { return m_shownImage; }
    QColor shownTitleColor() const { return m_shownTitleColor; }
    QColor shownBackgroundColor() const { return m_shownBackgroundColor; }
    // The badge while the count is 1 or more; null otherwise.
    CountBadge* countBadge() const { return m_badge; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void init();
    void applySelectionStyle();
    void updateCountBadge();
    void placeCountBadge();

    bool m_selected = false;
    QColor m_titleColor = Qt::transparent;
    QColor m_backgroundColor = Qt::transparent;
    QImage m_leadingImage;
    QColor m_selectedTitleColor = Qt::transparent;
    QColor m_selectedBackgroundColor = Qt::transparent;
    QImage m_selectedLeadingImage;
    int m_count = 0;
    Qt::Alignment m_alignment = Qt::AlignCenter;

    QImage m_shownImage;
    QColor m_shownTitleColor;
    QColor m_shownBackgroundColor;
    QPointer<CountBadge> m_badge;
};
