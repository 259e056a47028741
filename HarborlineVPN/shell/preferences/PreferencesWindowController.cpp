#include "PreferencesWindowController.h"

#include "PreferencesViewController.h"

#include <L10n.h>

#include <QKeySequence>
#include <QShortcut>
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
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

void PreferencesWindowController::present(std::optional<PreferencesModel::Tab> tab) {
    // Shown first: coming up selects the window's first pane.
    show();
    raise();
    activateWindow();
    m_preferences->model().open(tab);
}
