#pragma once

#include <ConnectButtonModel.h>

#include <QPushButton>

class LottieView;
class QLabel;

// The large connect button: a flat button hosting the state animation, with
// the status label under it. The dashboard model says what to play and
// show; a click goes to ConnectButtonModel.
class ConnectButtonController : public QWidget {
    Q_OBJECT

public:
    // The room over the button, where only the outer waves are drawn.
    static constexpr int TopClearance = 30;

    explicit ConnectButtonController(ConnectButtonModel model, Clock& clock = Clock::defaultClock(),
                                     QWidget* parent = nullptr);

    // Plays `intro` once, then `loop` for as long as nothing replaces it.
    void play(const QString& intro, const QString& loop);
    void setStatus(const QString& text);

    QPushButton* button() const { return m_button; }
    QLabel* statusLabel() const { return m_status; }
    LottieView* animationView() const { return m_animation; }
    // The animation last asked for (the loop once the intro has ended).
    QString playing() const { return m_playing; }

private:
    ConnectButtonModel m_model;
    QPushButton* m_button;
    LottieView* m_animation;
    QLabel* m_status;
    QString m_playing;
};
