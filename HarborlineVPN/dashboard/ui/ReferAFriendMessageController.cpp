#include "ReferAFriendMessageController.h"

#include <AssetCatalog.h>

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>

ReferAFriendMessageController::ReferAFriendMessageController(ReferAFriendMessageModel::Dependencies dependencies,
                                                             QWidget* parent)
    : QWidget(parent), m_model(new ReferAFriendMessageModel(std::move(dependencies), this)) {
    setObjectName(QStringLiteral("ReferAFriendMessageController"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(m_model->plainMessage());
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::RichText);
    m_message->setTextInteractionFlags(Qt::NoTextInteraction);
    m_message->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = m_message->font();
    font.setPixelSize(12);
    m_message->setFont(font);
    m_message->setText(buildMessage(m_model->messageText(), m_model->buttonText()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_message);
    connect(m_model, &ReferAFriendMessageModel::hideChanged, this, [this](bool hide) {
        // Hiding and showing the strip is no new appearance of the dashboard.
        m_followingHide = true;
        setVisible(!hide);
        m_followingHide = false;
    });
}

QString ReferAFriendMessageController::buildMessage(const QString& message, const QString& button) {
    // Translations are text, never markup. The call to action's blue is the
    // appearance's, so that it reads on the window in either.
    const QColor link = AssetCatalog::main().color(QStringLiteral("AccentText"));
    return QStringLiteral("%1 <span style=\"color:%2\">%3</span>")
        .arg(message.toHtmlEscaped(), link.name(), button.toHtmlEscaped());
}

void ReferAFriendMessageController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_message)
        m_message->setText(buildMessage(m_model->messageText(), m_model->buttonText()));
}

void ReferAFriendMessageController::messageClicked() {
    m_model->clicked();
}

void ReferAFriendMessageController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && !m_followingHide)
        m_model->appeared();
}

void ReferAFriendMessageController::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        messageClicked();
    QWidget::mouseReleaseEvent(event);
}

void ReferAFriendMessageController::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        messageClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
