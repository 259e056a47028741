#include "AppPalette.h"

#include <AssetCatalog.h>

QPalette AppPalette::make(bool dark) {
    const AssetCatalog& catalog = AssetCatalog::main();
    const auto named = [&](const char* name) { return catalog.color(QString::fromLatin1(name), dark); };
    QPalette palette;
    const struct {
        QPalette::ColorRole role;
        const char* name;
    } roles[] = {
        {QPalette::Window, "PaletteWindow"},
        {QPalette::WindowText, "PaletteText"},
        {QPalette::Base, "PaletteBase"},
        {QPalette::AlternateBase, "PaletteAlternateBase"},
        {QPalette::Text, "PaletteText"},
        {QPalette::Button, "PaletteButton"},
        {QPalette::ButtonText, "PaletteText"},
        {QPalette::BrightText, "PaletteBrightText"},
        {QPalette::Highlight, "PaletteHighlight"},
        {QPalette::HighlightedText, "PaletteHighlightedText"},
        {QPalette::ToolTipBase, "PaletteBase"},
        {QPalette::ToolTipText, "PaletteText"},
        {QPalette::PlaceholderText, "PalettePlaceholderText"},
        {QPalette::Link, "PaletteLink"},
        {QPalette::LinkVisited, "PaletteLink"},
        {QPalette::Light, "PaletteLight"},
        {QPalette::Midlight, "PaletteMidlight"},
        {QPalette::Mid, "PaletteMid"},
        {QPalette::Dark, "PaletteDark"},
        {QPalette::Shadow, "PaletteShadow"},
    };
    for (const auto& entry : roles) {
        palette.setColor(QPalette::All, entry.role, named(entry.name));
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, named("PaletteDisabledText"));
    }
    return palette;
}
