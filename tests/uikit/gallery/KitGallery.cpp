#include "KitGallery.h"

#include "AccountRowView.h"
#include "AssetCatalog.h"
#include "CustomBoxView.h"
#include "CustomBoxView2.h"
#include "CustomButton.h"
#include "CustomGradientView.h"
#include "CustomImageView.h"
#include "CustomStackView.h"
#include "CustomTabView.h"
#include "CustomTextField.h"
#include "CustomView.h"
#include "EmptyCellView.h"
#include "PVButton.h"
#include "PVTextField.h"
#include "SpaceTextView.h"
#include "SupportButton.h"
#include "TabButton.h"
#include "ToastView.h"
#include "ViewTag.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

template <typename W> std::unique_ptr<QWidget> sized(std::unique_ptr<W> widget, int w, int h) {
    widget->setFixedSize(w, h);
    return widget;
}

QImage asset(const char* name) {
    return AssetCatalog::main().image(QString::fromLatin1(name));
}

std::unique_ptr<QWidget> customView() {
    auto view = std::make_unique<CustomView>();
    view->setBackgroundColor(QColor(0x43, 0x22, 0x60));
    view->setCornerRadius(14);
    view->setTopCorners(true);
    view->setBorderWidth(2);
    view->setBorderColor(QColor(0xFD, 0x59, 0x00));
    return sized(std::move(view), 160, 70);
}

std::unique_ptr<QWidget> stackView() {
    auto view = std::make_unique<CustomStackView>();
    view->setBackgroundColor(QColor(0xE2, 0xEB, 0xF1));
    view->setCornerRadius(10);
    view->setTopCorners(true);
    view->setBottomCorners(true);
    auto* layout = new QHBoxLayout(view.get());
    auto* label = new QLabel(QStringLiteral("Stack"));
    layout->addWidget(label, 0, Qt::AlignCenter);
    return sized(std::move(view), 160, 50);
}

std::unique_ptr<QWidget> gradientView() {
    auto view = std::make_unique<CustomGradientView>();
    view->setCornerRadius(12);
    return sized(std::move(view), 160, 50);
}

std::unique_ptr<QWidget> boxView() {
    auto box = std::make_unique<CustomBoxView>();
    box->setIsAddShadow(true);
    return sized(std::move(box), 160, 50);
}

std::unique_ptr<QWidget> boxView2() {
    auto box = std::make_unique<CustomBoxView2>();
    box->setBottomCorners(false);
    return sized(std::move(box), 160, 70);
}

std::unique_ptr<QWidget> imageView() {
    auto view = std::make_unique<CustomImageView>();
    view->setImage(asset("Connected"));
    view->setBorderWidth(1);
    return sized(std::move(view), 64, 64);
}

std::unique_ptr<QWidget> pvButton() {
    auto button = std::make_unique<PVButton>(QStringLiteral("Members area"));
    button->setImage(
        asset("NotificationAccounts").scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    button->setTitleColor(QColor(0x2F, 0x80, 0xED));
    button->setBackgroundColor(QColor(0xE2, 0xEB, 0xF1));
    button->setCornerRadius(8);
    return sized(std::move(button), 160, 34);
}

std::unique_ptr<QWidget> customButton() {
    auto button = std::make_unique<CustomButton>(QStringLiteral("Connect"));
    button->setFixedSize(160, 40);
    button->setBackgroundColor(QColor(0x05, 0x65, 0xFA));
    button->setRoundCorners(true);
    button->setEnableGradient(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(palette);
    return button;
}

std::unique_ptr<QWidget> tabButton() {
    auto tab = std::make_unique<TabButton>(QStringLiteral("Notifications"));
    tab->setFixedSize(170, 36);
    tab->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tab->setSelectedTitleColor(QColor(0x43, 0x22, 0x60));
    tab->setSelectedBackgroundColor(QColor(0xE2, 0xEB, 0xF1));
    tab->setSelectedLeadingImage(
        asset("NotificationApp").scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    tab->setSelected(true);
    tab->setCount(3);
    return tab;
}

std::unique_ptr<QWidget> supportButton(bool selected) {
    auto button = std::make_unique<SupportButton>(QStringLiteral("WireGuard"));
    button->setFixedSize(120, 34);
    button->setSelectedColor(QColor(0xFF, 0xF1, 0xE8));
    button->setDeselectedColor(Qt::white);
    button->setRound(6);
    button->setRoundCorners(true);
    button->setCurrentColor(selected ? button->selectedColor() : button->deselectedColor());
    if (selected)
        button->removeBorder();
    else
        button->applyBorder();
    return button;
}

std::unique_ptr<QWidget> tabView(bool selected) {
    auto view = std::make_unique<CustomTabView>();
    auto* layout = new QVBoxLayout(view.get());
    auto* title = new QLabel(selected ? QStringLiteral("Recents") : QStringLiteral("Favorites"));
    title->setAlignment(Qt::AlignCenter);
    auto* indicator = new QWidget;
    indicator->setFixedHeight(3);
    indicator->setAutoFillBackground(true);
    QPalette palette = indicator->palette();
    palette.setColor(QPalette::Window, CustomTabView::selectedTitleColor());
    indicator->setPalette(palette);
    ViewTag::set(*title, CustomTabView::TitleTag);
    ViewTag::set(*indicator, CustomTabView::IndicatorTag);
    layout->addWidget(title);
    layout->addWidget(indicator);
    view->setIsSelected(selected);
    view->updateSelection();
    return sized(std::move(view), 100, 40);
}

std::unique_ptr<QWidget> pvTextField() {
    auto field = std::make_unique<PVTextField>();
    field->setPlaceholderText(QStringLiteral("Email address"));
    field->setPlaceholderTextColor(QColor(0x9D, 0x9D, 0x9D));
    field->setCursorColor(QColor(0xFD, 0x59, 0x00));
    return sized(std::move(field), 180, 30);
}

std::unique_ptr<QWidget> customTextField() {
    auto field = std::make_unique<CustomTextField>();
    field->setText(QStringLiteral("support request"));
    return sized(std::move(field), 180, 30);
}

std::unique_ptr<QWidget> spaceTextView() {
    auto view = std::make_unique<SpaceTextView>();
    view->setText(QStringLiteral("Choose the protocol that works best on your network."));
    view->setSpaceBetweenLines(8);
    return sized(std::move(view), 180, 70);
}

std::unique_ptr<QWidget> accountRow() {
    auto row = std::make_unique<AccountRowView>(
        nullptr, [] { return std::optional<QString>(QStringLiteral("vpn-1")); });
    VPNAccount account(QStringLiteral("vpn-1"), QStringLiteral("expired"), QString(), QString(), QString(),
                       QString());
    row->configure(account);
    return sized(std::move(row), 220, 44);
}

std::unique_ptr<QWidget> emptyCell() {
    auto cell = std::make_unique<EmptyCellView>();
    cell->configure(EmptyCellView::Favorites);
    return sized(std::move(cell), 220, 60);
}

std::unique_ptr<QWidget> toast() {
    return sized(std::make_unique<ToastView>(QStringLiteral("Link Copied")), 200, 40);
}

} // namespace

const std::vector<KitSample>& kitSamples() {
    static const std::vector<KitSample> samples{
        {QStringLiteral("CustomView"), customView},
        {QStringLiteral("CustomStackView"), stackView},
        {QStringLiteral("CustomGradientView"), gradientView},
        {QStringLiteral("CustomBoxView"), boxView},
        {QStringLiteral("CustomBoxView2"), boxView2},
        {QStringLiteral("CustomImageView"), imageView},
        {QStringLiteral("PVButton"), pvButton},
        {QStringLiteral("CustomButton"), customButton},
        {QStringLiteral("TabButton"), tabButton},
        {QStringLiteral("SupportButton selected"), [] { return supportButton(true); }},
        {QStringLiteral("SupportButton"), [] { return supportButton(false); }},
        {QStringLiteral("CustomTabView selected"), [] { return tabView(true); }},
        {QStringLiteral("CustomTabView"), [] { return tabView(false); }},
        {QStringLiteral("PVTextField"), pvTextField},
        {QStringLiteral("CustomTextField"), customTextField},
        {QStringLiteral("SpaceTextView"), spaceTextView},
        {QStringLiteral("AccountRowView"), accountRow},
        {QStringLiteral("EmptyCellView"), emptyCell},
        {QStringLiteral("ToastView"), toast},
    };
    return samples;
}

std::unique_ptr<QWidget> makeKitGallery() {
    auto gallery = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(gallery.get());
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    int index = 0;
    for (const KitSample& sample : kitSamples()) {
        const int row = index / 3;
        const int column = (index % 3) * 2;
        auto* caption = new QLabel(sample.name);
        caption->setTextFormat(Qt::PlainText);
        grid->addWidget(caption, row, column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(sample.make().release(), row, column + 1, Qt::AlignLeft | Qt::AlignVCenter);
        ++index;
    }
    return gallery;
}
