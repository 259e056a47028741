#pragma once

#include <QCheckBox>

// A check box whose title goes on over more lines when the box is narrower
// than the title, so that the title always shows whole: the box stands
// beside the first line. Wide enough, it is laid out as any check box. Its
// text and accessible name are the title; a click anywhere on it toggles
// it.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit WrappingCheckBox(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // The box's whole size around a title of `lines`.
    QSize around(const QSize& lines) const;
    // The width the box, its gap and margins take beside the title.
    int besideTitle() const;
    // The title's lines when they may take `width`.
    QSize lines(int width) const;
};
