#include "KeelSimulationControl.h"

#include <QCryptographicHash>

namespace {

QString digestOf(const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Compares in time independent of where the texts differ.
bool sameText(const QString& a, const QString& b) {
    const QByteArray x = a.toLatin1();
    const QByteArray y = b.toLatin1();
    if (x.size() != y.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        difference |= static_cast<unsigned char>(x[i] ^ y[i]);
    return difference == 0;
}

} // namespace

KeelSimulationControl::KeelSimulationControl(KeelSimulationFaults faults, QHash<QString, QString> accounts,
                                             std::shared_ptr<ExtensionManager> extensions)
    : faults_(std::move(faults)), accounts_(std::move(accounts)), extensions_(std::move(extensions)) {
    for (auto it = faults_.extensionOutcomes.cbegin(); it != faults_.extensionOutcomes.cend(); ++it) {
        if (extensions_)
            extensions_->setOutcome(it.key(), it.value());
    }
}

void KeelSimulationControl::failNextDial(int code) {
    std::lock_guard lock(mutex_);
    faults_.failNextDial = code;
}

void KeelSimulationControl::failNextDialAsync(int code, std::chrono::milliseconds after) {
    std::lock_guard lock(mutex_);
    faults_.failNextDialAsync = code;
    faults_.failNextDialAsyncAfter = after;
}

void KeelSimulationControl::dropConnection(bool retry, int code) {
    std::function<void(bool, int)> handler;
    {
        std::lock_guard lock(mutex_);
        handler = dropHandler_;
    }
    if (handler)
        handler(retry, code);
}

void KeelSimulationControl::setBrowseFailure(bool failing) {
    std::lock_guard lock(mutex_);
    faults_.browseFailure = failing;
}

void KeelSimulationControl::failCountries(std::optional<int> code) {
    std::lock_guard lock(mutex_);
    faults_.failCountries = code;
}

void KeelSimulationControl::failRecommended(std::optional<int> code) {
    std::lock_guard lock(mutex_);
    faults_.failRecommended = code;
}

void KeelSimulationControl::failConnectedLocation(std::optional<int> code) {
    std::lock_guard lock(mutex_);
    faults_.failConnectedLocation = code;
}

void KeelSimulationControl::setRecommended(std::optional<KeelLocation> location) {
    std::lock_guard lock(mutex_);
    faults_.recommended = std::move(location);
}

void KeelSimulationControl::setAcceptedCredentials(const QList<KeelCredential>& credentials) {
    std::lock_guard lock(mutex_);
    accounts_.clear();
    for (const KeelCredential& credential : credentials)
        accounts_.insert(credential.username(), digestOf(credential.password()));
}

void KeelSimulationControl::setExtensionOutcome(const QString& identifier, int status, int errorCode) {
    if (extensions_)
        extensions_->setOutcome(identifier, ExtensionManager::Outcome{status, errorCode});
}

KeelSimulationFaults KeelSimulationControl::faults() const {
    std::lock_guard lock(mutex_);
    return faults_;
}

std::optional<int> KeelSimulationControl::takeNextDialFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(faults_.failNextDial, std::nullopt);
}

std::optional<std::pair<int, std::chrono::milliseconds>> KeelSimulationControl::takeNextAsyncDialFailure() {
    std::lock_guard lock(mutex_);
    const auto code = std::exchange(faults_.failNextDialAsync, std::nullopt);
    if (!code)
        return std::nullopt;
    return std::make_pair(*code, faults_.failNextDialAsyncAfter);
}

bool KeelSimulationControl::acceptsCredential(const KeelCredential& credential) const {
    if (credential.isIncomplete())
        return false;
    std::lock_guard lock(mutex_);
    if (accounts_.isEmpty())
        return true;
    const auto it = accounts_.constFind(credential.username());
    return it != accounts_.cend() && sameText(*it, digestOf(credential.password()));
}

void KeelSimulationControl::setDropHandler(std::function<void(bool, int)> handler) {
    std::lock_guard lock(mutex_);
    dropHandler_ = std::move(handler);
}
