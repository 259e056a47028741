#include "CustomTabView.h"

#include "Theme.h"
#include "UikitLogging.h"
#include "ViewTag.h"

#include <QLabel>

CustomTabView::CustomTabView(QWidget* parent, AssetCatalog catalog)
    : QWidget(parent), m_catalog(std::move(catalog)) {}

void CustomTabView::updateSelection() {
    auto* title = qobject_cast<QLabel*>(ViewTag::find(this, TitleTag));
    if (title) {
        QFont font = title->font();
        font.setPixelSize(12);
        font.setBold(true);
        title->setFont(font);
        const QColor color = m_isSelected
                                 ? selectedTitleColor()
                                 : m_catalog.color(QLatin1String(TitleColorName), Theme::isDark(palette()));
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, color.isValid() ? color : QColor(Qt::transparent));
        title->setPalette(palette);
    } else {
        qCWarning(lcUikit) << "A tab view has no title label tagged" << TitleTag;
    }

    if (QWidget* indicator = ViewTag::find(this, IndicatorTag))
        indicator->setVisible(m_isSelected);
    else
        qCWarning(lcUikit) << "A tab view has no indicator tagged" << IndicatorTag;
}
