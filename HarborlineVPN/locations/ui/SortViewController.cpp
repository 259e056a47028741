#include "SortViewController.h"

#include <AppManager.h>
#include <L10n.h>
#include <WindowSheet.h>

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

SortViewController::SortViewController(QWidget* parent) : QWidget(parent, Qt::Popup) {
    setObjectName(QStringLiteral("sortViewController"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    m_popularity = new QRadioButton(L10n::text("locations.sort.popularity"), this);
    m_alphabetical = new QRadioButton(L10n::text("locations.sort.alphabetical"), this);
    m_ping = new QRadioButton(L10n::text("locations.sort.ping"), this);
    const AppManager& flags = AppManager::shared();
    auto* group = new QButtonGroup(this);
    group->setExclusive(false);
    const struct {
        QRadioButton* button;
        bool on;
        int code;
    } choices[] = {{m_popularity, flags.isPopularitySortingEnabled, 1},
                   {m_alphabetical, flags.isAlphabaticalSortingEnabled, 0},
                   {m_ping, flags.isPingSortingEnabled, 2}};
    for (const auto& choice : choices) {
        choice.button->setChecked(choice.on);
        layout->addWidget(choice.button);
        const int code = choice.code;
        // Toggled, not clicked: a screen reader turns a radio without a
        // click. The group is not exclusive, so every click toggles one.
        connect(choice.button, &QRadioButton::toggled, this, [this, code] {
            emit didSelectSort(code);
            close();
        });
    }
}

void SortViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    WindowSheet::paintFrame(*this, painter);
}

QRadioButton* SortViewController::button(int code) const {
    switch (code) {
    case 0:
        return m_alphabetical;
    case 1:
        return m_popularity;
    default:
        return m_ping;
    }
}
