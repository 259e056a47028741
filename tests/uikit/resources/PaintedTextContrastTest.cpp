// A text is read in its own painted rectangle: a faint text reads faint
// whatever darker thing is painted beside it in the same widget (a check
// box's indicator, the sentence of a rich text, another text of the same
// list row), also when a label paints its text from an image it keeps, and
// a text another widget covers is not read at all.
#include <PaintedContrast.h>
#include <TextRecordingDevice.h>
#include <WidgetPixels.h>

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QColor kFaint(0xc8, 0xc8, 0xc8);

// A row with a dark name and a faint tag beside it, as the location lists
// paint theirs.
class TaggedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        painter->setPen(Qt::black);
        painter->drawText(option.rect.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        painter->setPen(kFaint);
        painter->drawText(option.rect.adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("P2P"));
        painter->restore();
    }
};

// Paints its text through an image, as a label that keeps its text does.
class ImageTextLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter into(&image);
        style()->drawItemText(&into, contentsRect(), int(alignment()), palette(), isEnabled(), text(),
                              foregroundRole());
        into.end();
        QPainter(this).drawImage(0, 0, image);
    }
};

// A translucent shade over what lies beneath, as the side menu's.
class Shade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 200)); }
};

struct Page {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QVBoxLayout* layout = new QVBoxLayout(window.get());
};

std::optional<TextRecordingDevice::Text> find(const QList<TextRecordingDevice::Text>& texts, const QString& text) {
    for (const TextRecordingDevice::Text& recorded : texts) {
        if (recorded.text == text)
            return recorded;
    }
    return std::nullopt;
}

TEST(PaintedTextContrastTest, AFaintTextReadsFaintWhateverIsPaintedBesideIt) {
    const struct {
        const char* name;
        std::function<void(Page&)> build;
        const char* faint;
        const char* dark; // another text in the same widget; none: nothing
    } cases[] = {
        {"a check box label beside its indicator",
         [](Page& page) {
             auto* box = new QCheckBox(QStringLiteral("Kill switch"));
             QPalette palette = box->palette();
             palette.setColor(QPalette::WindowText, kFaint);
             palette.setColor(QPalette::ButtonText, kFaint);
             box->setPalette(palette);
             page.layout->addWidget(box);
         },
         "Kill switch", nullptr},
        {"the link of a rich text beside its sentence",
         [](Page& page) {
             auto* label = new QLabel(QStringLiteral("Invite a friend <span style=\"color:%1\">Refer</span>")
                                          .arg(kFaint.name()));
             label->setTextFormat(Qt::RichText);
             page.layout->addWidget(label);
         },
         "Refer", "Invite a friend "},
        {"the tag of a list row beside its name",
         [](Page& page) {
             auto* list = new QListView;
             list->setModel(new QStringListModel({QStringLiteral("Germany")}, list));
             list->setItemDelegate(new TaggedRows(list));
             page.layout->addWidget(list);
         },
         "P2P", "Germany"},
        {"a label that paints its text from an image",
         [](Page& page) {
             auto* label = new ImageTextLabel(QStringLiteral("Kept"));
             QPalette palette = label->palette();
             palette.setColor(QPalette::WindowText, kFaint);
             label->setPalette(palette);
             page.layout->addWidget(label);
         },
         "Kept", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        QPalette palette = page.window->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        page.window->setPalette(palette);
        c.build(page);
        page.window->resize(240, 120);
        page.window->show();
        const QImage grab = page.window->grab().toImage();
        const QList<TextRecordingDevice::Text> texts = TextRecordingDevice::record(*page.window);

        const auto faint = find(texts, QString::fromLatin1(c.faint));
        ASSERT_TRUE(faint);
        EXPECT_EQ(faint->pen, kFaint);
        const PaintedContrast::Reading reading = PaintedContrast::read(grab, faint->rect);
        EXPECT_EQ(reading.background, QColor(Qt::white));
        EXPECT_NEAR(reading.ratio, WidgetPixels::contrast(kFaint, Qt::white), 0.1)
            << "read as " << reading.text.name().toStdString();
        if (c.dark) {
            const auto dark = find(texts, QString::fromLatin1(c.dark));
            ASSERT_TRUE(dark);
            EXPECT_GT(PaintedContrast::read(grab, dark->rect).ratio, 15.0);
        }
    }
}

TEST(PaintedTextContrastTest, ATextAnotherWidgetCoversIsNotRead) {
    QWidget window;
    window.resize(200, 80);
    auto* label = new QLabel(QStringLiteral("Hidden beneath"), &window);
    label->setGeometry(10, 10, 180, 30);
    auto* cover = new Shade(&window);
    cover->setGeometry(0, 0, 200, 50);
    auto* shown = new QLabel(QStringLiteral("On top"), &window);
    shown->setGeometry(10, 50, 180, 30);
    window.show();

    const QList<TextRecordingDevice::Text> texts = TextRecordingDevice::record(window);
    EXPECT_FALSE(find(texts, QStringLiteral("Hidden beneath")));
    ASSERT_TRUE(find(texts, QStringLiteral("On top")));
    EXPECT_EQ(find(texts, QStringLiteral("On top"))->painter.data(), static_cast<QWidget*>(shown));
}

} // namespace
