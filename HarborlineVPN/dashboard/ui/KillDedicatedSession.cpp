#include "KillDedicatedSession.h"

#include <KillDedicatedSessionModel.h>
#include <L10n.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcKillSession, "hv.dashboard.killsession")

} // namespace

KillDedicatedSession::KillDedicatedSession(QWidget* parent) : KillDedicatedSession(Dependencies{}, parent) {}

KillDedicatedSession::KillDedicatedSession(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), m_dependencies(std::move(dependencies)) {
    setObjectName(QStringLiteral("killDedicatedSession"));
    auto* title = new QLabel(L10n::text("kill.session.title"), this);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    auto* message = new QLabel(L10n::text("kill.session.message"), this);
    message->setWordWrap(true);
    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();
    m_kill = new QPushButton(L10n::text("kill.session.button"), this);
    m_kill->setDefault(true);
    m_close = new QPushButton(L10n::text("kill.session.close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addWidget(m_kill);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addWidget(m_error);
    layout->addLayout(buttons);
    connect(m_kill, &QPushButton::clicked, this, [this] { killSession(); });
    connect(m_close, &QPushButton::clicked, this, [this] { dismiss(); });
}

QString KillDedicatedSession::errorText() const {
    return m_error->isHidden() ? QString() : m_error->text();
}

void KillDedicatedSession::killSession() {
    if (m_busy)
        return;
    m_busy = true;
    m_kill->setEnabled(false);
    m_error->hide();
    auto done = [this, alive = std::weak_ptr<bool>(m_alive)](const ApiResult<bool>& result) {
        if (!alive.lock())
            return;
        m_busy = false;
        m_kill->setEnabled(true);
        if (result.isSuccess()) {
            qCInfo(lcKillSession) << "the other dedicated-IP session was ended";
            dismiss();
            return;
        }
        // The sheet stays open and says why, so the user can try again.
        qCInfo(lcKillSession) << "ending the other dedicated-IP session failed with code" << result.error().code;
        m_error->setText(L10n::text("dedicated.kill.failed.message"));
        m_error->show();
    };
    if (m_dependencies.killSession) {
        m_dependencies.killSession(std::move(done));
        return;
    }
    KillDedicatedSessionModel().killSession(std::move(done));
}

void KillDedicatedSession::dismiss() {
    emit finished(1);
    close();
}
