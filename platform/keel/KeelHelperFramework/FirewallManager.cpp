#include "FirewallManager.h"

#include "BundleInfo.h"
#include "CommandHelperInstaller.h"
#include "FirewallRules.h"
#include "SocketHelperTransport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <mutex>

Q_LOGGING_CATEGORY(lcFirewall, "hv.keel.firewall", QtWarningMsg)

namespace {

std::unique_ptr<FirewallManager>& sharedSlot() {
    static std::unique_ptr<FirewallManager> slot;
    return slot;
}

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

bool isSuccess(const HelperReply& reply) {
    if (reply.kind == HelperReply::Kind::Failed) {
        qCWarning(lcFirewall) << "no answer from the helper tool";
    } else if (reply.kind == HelperReply::Kind::Number && reply.number != 0 && reply.number != 1) {
        qCWarning(lcFirewall) << "the helper tool reported an error:" << reply.number;
    }
    return reply.isNumber(0);
}

} // namespace

FirewallManager::FirewallManager(std::shared_ptr<HelperTransport> transport,
                                 std::shared_ptr<HelperInstaller> installer, QObject* parent)
    : QObject(parent), m_transport(std::move(transport)), m_installer(std::move(installer)) {}

FirewallManager::~FirewallManager() = default;

std::unique_ptr<FirewallManager> FirewallManager::makeDefault() {
    const QString path = socketPath(BundleInfo::main(), qEnvironmentVariable(kSocketPathVariable));
    return std::make_unique<FirewallManager>(
        std::make_shared<SocketHelperTransport>(path),
        std::make_shared<CommandHelperInstaller>(CommandHelperInstaller::makeDefault(path)));
}

QString FirewallManager::socketPath(const BundleInfo& bundle, const QString& overridePath) {
    const QString systemSocket = QString::fromLatin1(kDefaultSocketPath);
    if (overridePath.isEmpty()) {
        return systemSocket;
    }
    if (bundle.value(QString::fromLatin1(BundleInfo::BuildEnvironmentKey)) != QLatin1String("development")) {
        qCWarning(lcFirewall) << kSocketPathVariable << "is ignored outside development builds";
        return systemSocket;
    }
    if (!QDir::isAbsolutePath(overridePath)) {
        qCWarning(lcFirewall) << kSocketPathVariable << "must be an absolute path; using the system socket";
        return systemSocket;
    }
    return QDir::cleanPath(overridePath);
}

FirewallManager& FirewallManager::shared() {
    std::lock_guard lock(sharedMutex());
    auto& slot = sharedSlot();
    if (!slot) {
        Q_ASSERT(!QCoreApplication::instance() ||
                 QThread::currentThread() == QCoreApplication::instance()->thread());
        slot = makeDefault();
    }
    return *slot;
}

void FirewallManager::setShared(std::unique_ptr<FirewallManager> manager) {
    std::lock_guard lock(sharedMutex());
    sharedSlot() = std::move(manager);
}

void FirewallManager::isAnyFirewallEnabled(Completion completion) {
    request({QStringLiteral("isAnyFirewallEnabled")}, isSuccess, std::move(completion));
}

void FirewallManager::enableFirewall(const QString& ipAddress, const KeelProtocol& protocol,
                                     Completion completion) {
    const auto rules = FirewallRules::build(ipAddress, protocol);
    if (!rules) {
        qCWarning(lcFirewall) << "kill switch not enabled: the server address is not an IP address";
        finishLater(std::move(completion), false);
        return;
    }
    request({QStringLiteral("enableFirewall"), *rules}, isSuccess, std::move(completion));
}

void FirewallManager::disableFirewall(Completion completion) {
    request({QStringLiteral("disableFirewall")}, isSuccess, std::move(completion));
}

void FirewallManager::isVPNFirewallEnabled(const QString& ipAddress, Completion completion) {
    if (!FirewallRules::isValidAddress(ipAddress)) {
        finishLater(std::move(completion), false);
        return;
    }
    request({QStringLiteral("isVPNFirewallEnabled"), ipAddress}, isSuccess, std::move(completion));
}

void FirewallManager::isHelperInstalled(Completion completion) {
    request(
        {QStringLiteral("getVersion")},
        [](const HelperReply& reply) { return reply.kind == HelperReply::Kind::Text; },
        std::move(completion));
}

bool FirewallManager::installHelper(QString* error) {
    QString ignored;
    QString* out = error != nullptr ? error : &ignored;
    if (!m_installer) {
        *out = QStringLiteral("no installer");
        return false;
    }
    return m_installer->install(out);
}

void FirewallManager::installHelper(HelperInstaller::Progress onProgress, HelperInstaller::Finished onFinished) {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this,
            [this, onProgress = std::move(onProgress), onFinished = std::move(onFinished)]() mutable {
                installHelper(std::move(onProgress), std::move(onFinished));
            },
            Qt::QueuedConnection);
        return;
    }
    if (!m_installer) {
        QTimer::singleShot(0, this, [onFinished = std::move(onFinished)] {
            if (onFinished) {
                onFinished(false, QStringLiteral("no installer"));
            }
        });
        return;
    }
    QPointer<FirewallManager> self(this);
    m_installer->start(
        [self, onProgress = std::move(onProgress)](const QString& step) {
            if (self && onProgress) {
                onProgress(step);
            }
        },
        [onFinished = std::move(onFinished)](bool installed, const QString& error) {
            if (!installed) {
                qCWarning(lcFirewall) << "the helper tool was not installed:" << error;
            }
            if (onFinished) {
                onFinished(installed, error);
            }
        });
}

void FirewallManager::unloadHelper(Completion completion) {
    request({QStringLiteral("unloadAndInstallHelper")}, isSuccess, std::move(completion));
}

void FirewallManager::request(QStringList strings, std::function<bool(const HelperReply&)> accept,
                              Completion completion) {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this,
            [this, strings = std::move(strings), accept = std::move(accept),
             completion = std::move(completion)]() mutable {
                request(std::move(strings), std::move(accept), std::move(completion));
            },
            Qt::QueuedConnection);
        return;
    }
    const QString command = strings.value(0);
    m_transport->send(
        strings, [command](const QString& line) { qCDebug(lcFirewall).noquote() << command << line; },
        [accept = std::move(accept), completion = std::move(completion)](const HelperReply& reply) {
            if (completion) {
                completion(accept(reply));
            }
        });
}

void FirewallManager::finishLater(Completion completion, bool value) {
    QTimer::singleShot(0, this, [completion = std::move(completion), value] {
        if (completion) {
            completion(value);
        }
    });
}
