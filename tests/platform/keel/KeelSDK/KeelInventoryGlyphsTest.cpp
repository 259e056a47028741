// Every location name of the built-in inventory can be drawn with the fonts
// the machine has (a fresh Debian with what scripts/install-deps adds): a
// name in a script no installed font covers shows as boxes in the lists and
// the connection details.
#include <KeelInventory.h>

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class InstalledGlyphs {
public:
    InstalledGlyphs() {
        for (const QString& family : QFontDatabase::families()) {
            QFont font(family);
            font.setStyleStrategy(QFont::NoFontMerging);
            const QRawFont raw = QRawFont::fromFont(font);
            if (raw.isValid())
                m_fonts.append(raw);
        }
    }

    bool empty() const { return m_fonts.isEmpty(); }

    // The characters of `text` that no installed font draws.
    QString missing(const QString& text) const {
        QString absent;
        for (const uint ucs4 : text.toUcs4()) {
            if (QChar::isSpace(ucs4))
                continue;
            const bool drawn = std::any_of(m_fonts.cbegin(), m_fonts.cend(),
                                           [ucs4](const QRawFont& font) { return font.supportsCharacter(ucs4); });
            if (!drawn) {
                const char32_t character = ucs4;
                absent += QString::fromUcs4(&character, 1);
            }
        }
        return absent;
    }

private:
    QList<QRawFont> m_fonts;
};

} // namespace

TEST(KeelInventoryGlyphs, EveryLocationNameHasGlyphsInTheInstalledFonts) {
    QString error;
    const auto inventory = KeelInventory::loadFile(KeelInventory::builtInPath(), &error);
    ASSERT_TRUE(inventory.has_value()) << error.toStdString();
    const InstalledGlyphs glyphs;
    ASSERT_FALSE(glyphs.empty()) << "no font is installed";

    QStringList names;
    for (const KeelCountry& country : inventory->countries()) {
        names.append(country.name);
        for (const KeelCity& city : country.cities) {
            names.append(city.name);
            for (const KeelDataCenter& dc : city.dataCenters)
                names.append(dc.name);
        }
    }
    ASSERT_FALSE(names.isEmpty());
    QStringList unreadable;
    for (const QString& name : names) {
        const QString absent = glyphs.missing(name);
        if (!absent.isEmpty())
            unreadable.append(name + QStringLiteral(" (") + absent + QLatin1Char(')'));
    }
    EXPECT_TRUE(unreadable.isEmpty()) << "no installed font draws: "
                                      << unreadable.join(QStringLiteral(", ")).toStdString();
}
