#include "AlertDescription.h"

QStringList AlertDescription::shownButtons() const {
    if (buttons.isEmpty())
        return {QStringLiteral("OK")};
    return buttons;
}

void AlertDescription::respond(int response) const {
    if (answer)
        answer(response);
}

void AlertDescription::setAccessory(QWidget* view) {
    if (view && view->parentWidget())
        view->setParent(nullptr);
    accessory.reset(view);
}
