#include "PreferencesWindowController.h"

#include "PreferencesViewController.h"

#include <L10n.h>

#include <QKeyEvent>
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
    auto* closing = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closing, &QShortcut::activated, this, &QWidget::close);
}

void PreferencesWindowController::keyPressEvent(QKeyEvent* event) {
    // Escape that no control took closes the window. Not a shortcut: a
    // shortcut goes before the pop-up list open over the window, which
    // closes on its own Escape.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreferencesWindowController::present(std::optional<PreferencesModel::Tab> tab) {
    // Shown first: coming up selects the window's first pane.
    show();
    raise();
    activateWindow();
    m_preferences->model().open(tab);
}
