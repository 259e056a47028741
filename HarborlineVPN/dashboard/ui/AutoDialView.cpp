#include "AutoDialView.h"

#include <AlertDialog.h>

namespace {

AutoDialModel::Dependencies wired(AutoDialModel::Dependencies dependencies, AutoDialView* view,
                                  std::function<void()> endOwnAlert) {
    dependencies.textChanged = [view](const QString& text) { view->setText(text); };
    dependencies.endOwnAlert = std::move(endOwnAlert);
    return dependencies;
}

} // namespace

AutoDialView::AutoDialView(AutoDialModel::Dependencies dependencies, QWidget* parent)
    : QLabel(parent), m_model(wired(std::move(dependencies), this, [this] { endOwnAlert(); })) {
    setObjectName(QStringLiteral("autoDialView"));
    setTextFormat(Qt::PlainText);
    setText(AutoDialModel::text(AutoDialModel::Start));
    m_model.start();
}

void AutoDialView::endOwnAlert() {
    // Only the dialog this view is the accessory of; an alert kept
    // elsewhere (not on screen) has nothing to close.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* dialog = qobject_cast<AlertDialog*>(ancestor)) {
            if (!dialog->isAnswered())
                dialog->finish(AlertDescription::Stopped);
            return;
        }
    }
}
