#include "EmptyPage.h"

#include "AssetCatalog.h"
#include "L10n.h"
#include "TabAppearance.h"
#include "Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

EmptyPage::EmptyPage(AppMainTab tab, QWidget* parent, NotificationCenter& center)
    : BaseViewController(parent, center), m_tab(tab),
      m_title(new QLabel(L10n::text(TabAppearance::titleKey(tab)), this)) {
    setObjectName(QStringLiteral("emptyPage") + appMainTabName(tab));

    QFont titleFont = m_title->font();
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_title->setTextFormat(Qt::PlainText);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 4, 16, 12);
    header->addWidget(m_title, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addStretch(1);
    applyTheme();
}

void EmptyPage::applyTheme() {
    const bool dark = Theme::isDark(palette());
    const AssetCatalog& catalog = AssetCatalog::main();
    const QColor text = catalog.color(QStringLiteral("ShellPageText"), dark);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, text);
    m_title->setPalette(titlePalette);
    update();
}

void EmptyPage::changeEvent(QEvent* event) {
    BaseViewController::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
}

void EmptyPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AssetCatalog::main().color(QStringLiteral("ShellPageBackground"), Theme::isDark(palette())));
}
