#include "UserPressLicence.h"

#include <QKeyEvent>
#include <QMouseEvent>

UserPressLicence::UserPressLicence(Clock& clock) : m_clock(clock) {}

bool UserPressLicence::licenses(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<const QMouseEvent&>(event).button();
        return button == Qt::LeftButton || button == Qt::MiddleButton;
    }
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !key.isAutoRepeat();
    }
    default:
        return false;
    }
}

void UserPressLicence::notice(const QEvent& event) {
    if (licenses(event))
        m_pressAt = m_clock.monotonicMs();
}

bool UserPressLicence::take() {
    if (!m_pressAt)
        return false;
    const bool recent = m_clock.monotonicMs() - *m_pressAt <= Validity.count();
    m_pressAt.reset();
    return recent;
}

void UserPressLicence::documentCommitted() {
    m_pressAt.reset();
}
