#include "AppQueryItems.h"

#include <mutex>

namespace {

std::mutex& providerMutex() {
    static std::mutex mutex;
    return mutex;
}

AppQueryItems::Provider& installedProvider() {
    static AppQueryItems::Provider provider;
    return provider;
}

} // namespace

QUrl AppQueryItems::appendedTo(const QUrl& url) {
    Provider provider;
    {
        std::lock_guard lock(providerMutex());
        provider = installedProvider();
    }
    return provider ? provider(url) : url;
}

void AppQueryItems::setProvider(Provider provider) {
    std::lock_guard lock(providerMutex());
    installedProvider() = std::move(provider);
}
