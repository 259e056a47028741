#include "SplashViewController.h"

#include "AssetCatalog.h"
#include "MainWindowController.h"
#include "MainWindowSize.h"
#include "ShellImages.h"
#include "Theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

SplashViewController::SplashViewController(std::function<QWidget*()> next, QWidget* parent, Clock& clock)
    : QWidget(parent), m_next(std::move(next)), m_logo(new QLabel(this)),
      m_title(new QLabel(QStringLiteral("HarborlineVPN"), this)), m_timer(clock) {
    setObjectName(QStringLiteral("splashViewController"));
    setFixedSize(mainWindowSize());
    m_logo->setObjectName(QStringLiteral("splashLogo"));
    m_logo->setPixmap(QPixmap::fromImage(ShellImages::image(QStringLiteral("SplashLogo"))));
    m_logo->setFixedSize(96, 96);
    m_logo->setScaledContents(true);
    m_title->setObjectName(QStringLiteral("splashTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(24);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addStretch(1);
    layout->addWidget(m_logo, 0, Qt::AlignHCenter);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    applyTheme();

    m_timer.start(Duration, [this] { replaceSelf(); });
}

void SplashViewController::replaceSelf() {
    auto* window = qobject_cast<MainWindowController*>(this->window());
    if (!window || window->content() != this || !m_next)
        return;
    QWidget* next = m_next();
    if (next)
        window->setContent(next); // deletes this splash
}

void SplashViewController::applyTheme() {
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText,
                          AssetCatalog::main().color(QStringLiteral("ShellPageText"), Theme::isDark(palette())));
    m_title->setPalette(titlePalette);
    update();
}

void SplashViewController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
}

void SplashViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AssetCatalog::main().color(QStringLiteral("ShellPageBackground"), Theme::isDark(palette())));
}
