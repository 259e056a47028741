#include "MainWindowController.h"

#include "BrandMark.h"
#include "MainWindowSize.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

MainWindowController::MainWindowController(QWidget* parent, UserDefaults& defaults)
    : QWidget(parent, Qt::Window), m_defaults(defaults) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromLatin1(Title));
    setAccessibleName(QString::fromLatin1(Title));
    setWindowIcon(BrandMark::icon());
    setFixedSize(mainWindowSize());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    restoreFrame();
}

MainWindowController::~MainWindowController() {
    if (isVisible())
        saveFrame();
}

void MainWindowController::setContent(QWidget* content) {
    if (content == m_content)
        return;
    QWidget* old = m_content;
    m_content = content;
    if (content) {
        content->setParent(this);
        layout()->addWidget(content);
        content->show();
    }
    if (old) {
        // The old content may be the caller (the splash hands over from its
        // own timer): it goes once control is back in the event loop.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    emit contentChanged(content);
}

void MainWindowController::present() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindowController::closeEvent(QCloseEvent* event) {
    // The window never closes: the application goes on in the menu bar.
    event->ignore();
    hide();
}

void MainWindowController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        saveFrame();
}

void MainWindowController::restoreFrame() {
    const auto stored = m_defaults.string(QString::fromLatin1(FrameAutosaveKey));
    if (!stored)
        return;
    const QStringList parts = stored->split(QLatin1Char(' '));
    bool okX = false;
    bool okY = false;
    const QPoint origin(parts.value(0).toInt(&okX), parts.value(1).toInt(&okY));
    if (parts.size() != 2 || !okX || !okY)
        return;
    // Only where the window is still on a screen (a monitor may have gone).
    const QRect frame(origin, mainWindowSize());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(frame)) {
            move(origin);
            return;
        }
    }
}

void MainWindowController::saveFrame() {
    const QPoint origin = pos();
    m_defaults.setString(QString::fromLatin1(FrameAutosaveKey),
                         QStringLiteral("%1 %2").arg(origin.x()).arg(origin.y()));
}
