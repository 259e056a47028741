#include "ViewTag.h"

#include <QVariant>
#include <QWidget>

namespace ViewTag {

void set(QWidget& widget, int tag) {
    widget.setProperty(PropertyName, tag);
}

int of(const QWidget& widget) {
    bool ok = false;
    const int tag = widget.property(PropertyName).toInt(&ok);
    return ok ? tag : 0;
}

QWidget* find(QWidget* root, int tag) {
    if (!root)
        return nullptr;
    for (QObject* child : root->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        if (of(*widget) == tag)
            return widget;
        if (QWidget* found = find(widget, tag))
            return found;
    }
    return nullptr;
}

} // namespace ViewTag
