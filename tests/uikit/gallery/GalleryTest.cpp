#include "KitGallery.h"
#include "Screenshot.h"
#include "Theme.h"
#include "WidgetPixels.h"

#include <QApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(KitGalleryTest, EveryKitWidgetDrawsSomethingOffscreen) {
    for (const KitSample& sample : kitSamples()) {
        SCOPED_TRACE(sample.name.toStdString());
        const std::unique_ptr<QWidget> widget = sample.make();
        ASSERT_FALSE(widget->size().isEmpty());
        const QImage image = WidgetPixels::render(*widget);
        EXPECT_GT(WidgetPixels::paintedCount(image), image.width() * image.height() / 50);
    }
}

TEST(KitGalleryTest, WritesTheGalleryInLightAndDark) {
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x1E, 0x1E, 0x22));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xF2));
    dark.setColor(QPalette::Base, QColor(0x2B, 0x2B, 0x30));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xF2));
    dark.setColor(QPalette::Button, QColor(0x2B, 0x2B, 0x30));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xF2));

    for (const auto& [name, palette] : {std::pair{QStringLiteral("uikit-gallery-light"), original},
                                        std::pair{QStringLiteral("uikit-gallery-dark"), dark}}) {
        QApplication::setPalette(palette);
        const std::unique_ptr<QWidget> gallery = makeKitGallery();
        gallery->adjustSize();
        const QString path = Screenshot::save(*gallery, name);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_GT(QFileInfo(path).size(), 1000);
    }
    QApplication::setPalette(original);
    EXPECT_FALSE(Theme::isDark());
}
