#pragma once

#include <Appearance.h>

#include <QObject>
#include <QPointer>

class ColorSchemePortal;

// Draws the application in the chosen appearance: light or dark palette on
// the Fusion style; "system" follows the desktop portal's colour scheme
// (light without a portal) and changes with it.
class AppearanceApplier : public QObject {
    Q_OBJECT
public:
    // `portal` may be null (no desktop: system reads light).
    explicit AppearanceApplier(ColorSchemePortal* portal, QObject* parent = nullptr);

    void apply(Appearance appearance);
    Appearance appearance() const { return m_appearance; }
    // Whether the dark palette is in force.
    bool isDark() const;

private:
    void setPalette();

    QPointer<ColorSchemePortal> m_portal;
    Appearance m_appearance = Appearance::systemDefault;
};
