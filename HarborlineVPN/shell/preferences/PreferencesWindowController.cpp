#include "PreferencesWindowController.h"

#include "PreferencesViewController.h"

#include <L10n.h>

#include <QVBoxLayout>

PreferencesWindowController::PreferencesWindowController(PreferencesEnvironment environment, QWidget* parent)
    : QWidget(parent, Qt::Window), m_preferences(new PreferencesViewController(std::move(environment), this)) {
    setWindowTitle(L10n::text("preferences.window.title"));
    setAccessibleName(windowTitle());
    setObjectName(QStringLiteral("preferencesWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preferences);
    resize(Width, Height);
}

void PreferencesWindowController::present() {
    show();
    raise();
    activateWindow();
}
