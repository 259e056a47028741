#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

// A small dark rounded panel with a one-line white message, centred and
// kept at least 10 pixels from both sides (a longer text is cut). Built
// only with its message; ToastPresenter shows it in a window.
class ToastView : public QWidget {
    Q_OBJECT

public:
    static constexpr int SideMargin = 10;
    static constexpr qreal CornerRadius = 10;

    explicit ToastView(const QString& message, QWidget* parent = nullptr);

    QLabel* messageLabel() const { return m_messageLabel; }
    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void configure(const QString& message);

    QPointer<QLabel> m_messageLabel;
};
