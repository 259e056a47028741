#include "ValueTransformerRegistry.h"

#include "UikitLogging.h"

#include <algorithm>

ValueTransformerRegistry& ValueTransformerRegistry::shared() {
    static ValueTransformerRegistry registry;
    return registry;
}

void ValueTransformerRegistry::setTransformer(const QString& name, ValueTransformer transformer) {
    if (transformer)
        m_transformers.insert(name, std::move(transformer));
    else
        m_transformers.remove(name);
}

ValueTransformer ValueTransformerRegistry::transformer(const QString& name) const {
    return m_transformers.value(name);
}

QStringList ValueTransformerRegistry::names() const {
    QStringList names = m_transformers.keys();
    std::sort(names.begin(), names.end());
    return names;
}

QVariant ValueTransformerRegistry::transform(const QString& name, const QVariant& value) const {
    const auto it = m_transformers.constFind(name);
    if (it == m_transformers.constEnd()) {
        qCWarning(lcUikit) << "No value transformer named" << name;
        return {};
    }
    return (*it)(value);
}
