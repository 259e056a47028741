// Every text colour of the kit reads on every background it is drawn on, in
// both appearances: a contrast of at least 4.5 to 1.
#include <AssetCatalog.h>
#include <WidgetPixels.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PaletteContrastTest, EveryTextColourReadsOnItsBackgrounds) {
    // Text colour × the backgrounds it is drawn on.
    const struct {
        const char* text;
        std::vector<const char*> backgrounds;
    } pairs[] = {
        {"PaletteText",
         {"PaletteWindow", "PaletteBase", "PaletteButton", "PaletteAlternateBase", "BottomColor", "SupportTileFill"}},
        {"PaletteHighlightedText", {"PaletteHighlight"}},
        {"PaletteLink", {"PaletteWindow", "PaletteBase", "PaletteButton", "BottomColor", "ShellPageBackground"}},
        {"PalettePlaceholderText", {"PaletteBase"}},
        {"ShellPageText", {"ShellPageBackground", "BottomColor"}},
        {"ShellSecondaryText", {"ShellPageBackground", "BottomColor"}},
        {"TabText", {"ShellTabBarBackground", "ShellPageBackground", "BottomColor", "PaletteWindow"}},
        {"ShellTabBarSelectedTitle", {"ShellTabBarSelectedBackground", "ShellTabBarBackground"}},
        {"HeadingText", {"ShellPageBackground", "BottomColor", "PaletteWindow"}},
        {"Error", {"ShellPageBackground", "BottomColor", "PaletteWindow", "PaletteBase"}},
        {"SubtitleText", {"ShellPageBackground", "BottomColor"}},
        {"TextColor", {"PaletteWindow", "PaletteBase"}},
        {"StatusOnText", {"ShellPageBackground", "BottomColor", "PaletteWindow"}},
        {"StatusOffText", {"ShellPageBackground", "BottomColor", "PaletteWindow"}},
        {"ActionText", {"ShellPageBackground", "BottomColor", "PaletteWindow"}},
        // The location lists' headers, latencies and P2P tags; the refer
        // strip's call to action on the window.
        {"ListSecondaryText", {"PaletteBase"}},
        {"AccentText", {"PaletteBase", "PaletteWindow"}},
        {"HelperInstalledText", {"PaletteWindow"}},
        {"HelperNotInstalledText", {"PaletteWindow"}},
    };
    const AssetCatalog& catalog = AssetCatalog::main();
    for (const bool dark : {false, true}) {
        for (const auto& pair : pairs) {
            const QColor text = catalog.color(QString::fromLatin1(pair.text), dark);
            ASSERT_TRUE(text.isValid()) << pair.text;
            for (const char* background : pair.backgrounds) {
                const QColor under = catalog.color(QString::fromLatin1(background), dark);
                ASSERT_TRUE(under.isValid()) << background;
                EXPECT_GE(WidgetPixels::contrast(text, under), 4.5)
                    << pair.text << " on " << background << (dark ? " (dark)" : " (light)") << ": "
                    << WidgetPixels::contrast(text, under);
            }
        }
    }
}

// An icon that carries a meaning alone stands out at least 3 to 1 from
// what it is drawn on: the location rows' cities arrow.
TEST(PaletteContrastTest, EveryIconColourStandsOutFromItsBackgrounds) {
    const struct {
        const char* icon;
        std::vector<const char*> backgrounds;
    } pairs[] = {
        {"ListRowArrow", {"PaletteBase"}},
    };
    const AssetCatalog& catalog = AssetCatalog::main();
    for (const bool dark : {false, true}) {
        for (const auto& pair : pairs) {
            const QColor icon = catalog.color(QString::fromLatin1(pair.icon), dark);
            ASSERT_TRUE(icon.isValid()) << pair.icon;
            for (const char* background : pair.backgrounds) {
                const QColor under = catalog.color(QString::fromLatin1(background), dark);
                EXPECT_GE(WidgetPixels::contrast(icon, under), 3.0)
                    << pair.icon << " on " << background << (dark ? " (dark)" : " (light)") << ": "
                    << WidgetPixels::contrast(icon, under);
            }
        }
    }
}

// The screens' main buttons carry a white title, the count badge white
// digits.
TEST(PaletteContrastTest, AWhiteTitleReadsOnTheActionFill) {
    for (const char* name : {"ActionFill", "CountBadgeFill"}) {
        for (const bool dark : {false, true}) {
            const QColor fill = AssetCatalog::main().color(QString::fromLatin1(name), dark);
            ASSERT_TRUE(fill.isValid()) << name;
            EXPECT_GE(WidgetPixels::contrast(Qt::white, fill), 4.5) << name << (dark ? " (dark)" : " (light)");
        }
    }
}

TEST(PaletteContrastTest, TheRatioIsTheGuidelinesOne) {
    EXPECT_NEAR(WidgetPixels::contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(WidgetPixels::contrast(Qt::white, Qt::white), 1.0, 1e-9);
    // The add-on sheet's navy under white.
    EXPECT_NEAR(WidgetPixels::contrast(QColor(53, 59, 105), Qt::white), 10.6, 0.05);
}

} // namespace
