#pragma once

#include <QString>
#include <QWidget>

class QTextLayout;

// A plain-text label with a fixed rhythm between its lines: each line is at
// most `spaceBetweenLines` high and the next starts `spaceBetweenLines`
// below it. The text wraps at word boundaries, in the widget's font and
// text colour. Texts are never read as markup.
class SpaceTextView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(qreal spaceBetweenLines READ spaceBetweenLines WRITE setSpaceBetweenLines)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)

public:
    explicit SpaceTextView(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    qreal spaceBetweenLines() const { return m_spaceBetweenLines; }
    void setSpaceBetweenLines(qreal space);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    // The tops of the laid-out lines at `width`, for checking the rhythm.
    QList<qreal> lineTops(qreal width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lays the text out in `layout` at `width`; returns the total height.
    qreal layOut(QTextLayout& layout, qreal width) const;

    QString m_text;
    qreal m_spaceBetweenLines = 15.0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};
