#include "AppearanceApplier.h"

#include "AppPalette.h"

#include <ColorSchemePortal.h>

#include <QApplication>

AppearanceApplier::AppearanceApplier(ColorSchemePortal* portal, QObject* parent)
    : QObject(parent), m_portal(portal) {
    if (m_portal) {
        connect(m_portal, &ColorSchemePortal::prefersDarkChanged, this, [this] {
            if (m_appearance == Appearance::systemDefault) {
                setPalette();
            }
        });
    }
}

void AppearanceApplier::apply(Appearance appearance) {
    m_appearance = appearance;
    setPalette();
}

bool AppearanceApplier::isDark() const {
    switch (m_appearance) {
    case Appearance::light:
        return false;
    case Appearance::dark:
        return true;
    case Appearance::systemDefault:
        break;
    }
    return m_portal && m_portal->prefersDark();
}

void AppearanceApplier::setPalette() {
    QApplication::setPalette(AppPalette::make(isDark()));
}
