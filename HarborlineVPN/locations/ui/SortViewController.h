#pragma once

#include <QWidget>

class QRadioButton;

// The sort sheet: popularity, alphabetical, ping. Shows the shared sort
// flags when it opens; a choice reports its code (0 alphabetical,
// 1 popularity, 2 ping) and closes the sheet. A click outside it closes it
// without a choice (it is a popup). The presenter lays it over its window
// as a sheet (WindowSheet).
class SortViewController : public QWidget {
    Q_OBJECT

public:
    explicit SortViewController(QWidget* parent = nullptr);

    QRadioButton* button(int code) const;

signals:
    void didSelectSort(int code);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRadioButton* m_alphabetical;
    QRadioButton* m_popularity;
    QRadioButton* m_ping;
};
