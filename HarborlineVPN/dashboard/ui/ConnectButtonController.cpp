#include "ConnectButtonController.h"

#include <KeptTextLabel.h>
#include <LottieView.h>

#include <QLabel>
#include <QVBoxLayout>

ConnectButtonController::ConnectButtonController(ConnectButtonModel model, Clock& clock, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)) {
    setObjectName(QStringLiteral("connectButton"));
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("buttonConnect"));
    m_button->setFlat(true);
    m_button->setFixedSize(120, 120);
    m_button->setCursor(Qt::PointingHandCursor);
    m_animation = new LottieView(m_button, clock);
    m_animation->setGeometry(0, 0, 120, 120);
    m_animation->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Under the waves' edge, the label repaints with each of their frames.
    m_status = new KeptTextLabel(this);
    m_status->setObjectName(QStringLiteral("labelStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    QFont font = m_status->font();
    font.setPixelSize(14);
    font.setBold(true);
    m_status->setFont(font);
    auto* layout = new QVBoxLayout(this);
    // The button's centre meets the centre of the waves behind it.
    layout->setContentsMargins(0, TopClearance, 0, 0);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addWidget(m_status);
    connect(m_button, &QPushButton::clicked, this, [this] { m_model.click(); });
}

void ConnectButtonController::play(const QString& intro, const QString& loop) {
    m_playing = intro;
    m_animation->setAnimation(LottieAnimation::named(intro));
    QPointer<ConnectButtonController> self(this);
    m_animation->play(LottieView::LoopMode::PlayOnce, [self, loop](bool finished) {
        if (!self || !finished)
            return;
        self->m_playing = loop;
        self->m_animation->setAnimation(LottieAnimation::named(loop));
        self->m_animation->play(LottieView::LoopMode::Loop);
    });
    m_button->setToolTip(QString());
}

void ConnectButtonController::setStatus(const QString& text) {
    m_status->setText(text);
}
