#include "AutoDialModel.h"

#include <L10n.h>

AutoDialModel::AutoDialModel(Dependencies dependencies)
    : m_dependencies(std::move(dependencies)),
      m_timer(m_dependencies.clock ? *m_dependencies.clock : Clock::defaultClock()) {}

void AutoDialModel::start() {
    if (m_stopped || m_timer.isActive() || m_count != Start)
        return;
    m_timer.startRepeating(std::chrono::seconds(1), [this] { tick(); });
}

void AutoDialModel::stop() {
    m_stopped = true;
    m_timer.stop();
}

QString AutoDialModel::text(int count) {
    return L10n::format("alert.iks.UTC.counter.message %@", {QString::number(count)});
}

void AutoDialModel::tick() {
    if (m_count != End) {
        --m_count;
        if (m_dependencies.textChanged)
            m_dependencies.textChanged(text(m_count));
        return;
    }
    m_timer.stop();
    if (m_stopped)
        return;
    // Ending the alert answers it, which stops this countdown; the re-dial
    // is ours to start.
    m_stopped = true;
    if (m_dependencies.endOwnAlert)
        m_dependencies.endOwnAlert();
    (m_dependencies.makeKeel ? m_dependencies.makeKeel() : Keel::makeDefault()).reconnect();
}
