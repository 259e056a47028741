#include "NotificationBarModel.h"

#include <ScreenNotificationNames.h>

namespace {

std::optional<QString> titleOrNone(const std::optional<QString>& title) {
    if (!title || title->isEmpty())
        return std::nullopt;
    return title;
}

} // namespace

NotificationBarModel::NotificationBarModel(NotificationCenter& center, QObject* parent) : QObject(parent) {
    m_observations.push_back(center.addObserver(QString::fromLatin1(ShowNotification), [this](const Notification& n) {
        if (const auto* message = n.objectAs<NotificationBarMessage>())
            show(*message);
    }));
    m_observations.push_back(center.addObserver(QString::fromLatin1(ScreenNotificationNames::HideNotification),
                                                [this](const Notification&) { hide(); }));
}

void NotificationBarModel::show(const NotificationBarMessage& message) {
    m_showing = message;
    m_title = message.title;
    // An expiry message runs on from its title; any other is set off by a
    // space. Each message is laid out by its own flag.
    m_message = message.isFromExpire || message.title.isEmpty() ? message.message
                                                                 : QLatin1Char(' ') + message.message;
    m_primaryButtonTitle = titleOrNone(message.primaryButtonTitle);
    m_secondaryButtonTitle = titleOrNone(message.secondaryButtonTitle);
    m_color = fill(message.color);
    m_closeable = message.closeable;
    m_isFromExpire = message.isFromExpire;
    m_hidden = false;
    emit changed();
}

void NotificationBarModel::hide() {
    clearTexts();
    m_showing.reset();
    emit changed();
}

void NotificationBarModel::buttonClicked(NotificationBarButton button) {
    // A click on a button of a bar already hidden still reaches the message
    // it was shown for.
    if (m_showing && m_showing->delegate) {
        const NotificationBarMessage message = *m_showing;
        message.delegate(button, message);
    }
    clearTexts();
    emit changed();
}

void NotificationBarModel::clearTexts() {
    m_title.clear();
    m_message.clear();
    m_primaryButtonTitle.reset();
    m_secondaryButtonTitle.reset();
    m_hidden = true;
}

QColor NotificationBarModel::fill(NotificationBarMessage::Color color) {
    switch (color) {
    case NotificationBarMessage::Color::Red:
        return QColor::fromRgbF(0.98f, 0.41f, 0.38f, 1.0f);
    case NotificationBarMessage::Color::Yellow:
        return QColor::fromRgbF(0.1f, 0.94f, 0.8f, 1.0f);
    case NotificationBarMessage::Color::Green:
        return QColor::fromRgbF(0.4f, 0.82f, 0.6f, 1.0f);
    }
    return {};
}
