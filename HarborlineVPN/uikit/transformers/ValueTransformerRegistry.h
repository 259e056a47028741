#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// A one-way conversion of a model value into what a view shows (a text, an
// image, a flag). An invalid QVariant is "nothing", in and out.
using ValueTransformer = std::function<QVariant(const QVariant&)>;

// The process's transformers by name. The application shell registers the
// kit's transformers at start-up (registerKitValueTransformers); a screen
// that binds a property through a transformer looks it up by its name.
// Main thread only.
class ValueTransformerRegistry {
public:
    static ValueTransformerRegistry& shared();

    // Replaces a transformer of the same name; an empty one removes it.
    void setTransformer(const QString& name, ValueTransformer transformer);
    // Empty when no transformer has that name.
    ValueTransformer transformer(const QString& name) const;
    bool contains(const QString& name) const { return m_transformers.contains(name); }
    QStringList names() const;

    // The named transformer applied to `value`; nothing when the name is
    // unknown.
    QVariant transform(const QString& name, const QVariant& value) const;

private:
    QHash<QString, ValueTransformer> m_transformers;
};
