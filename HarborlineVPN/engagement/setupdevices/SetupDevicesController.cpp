#include "SetupDevicesController.h"

#include <AlertAddresses.h>
#include <AlertEnvironment.h>
#include <AppLinks.h>
#include <L10n.h>
#include <Networking.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QList<SetupDevicesController::Platform>& SetupDevicesController::platforms() {
    static const QList<Platform> list{
        {0, "setup.devices.windows", "/vpn-for-windows"},  {1, "setup.devices.android", "/vpn-for-android"},
        {2, "setup.devices.iphone", "/vpn-for-iphone"},    {3, "setup.devices.android.tv", "/android-tv/"},
        {4, "setup.devices.apple.tv", "/apple-tv/"},       {5, "setup.devices.fire.tv", "/firestick-vpn/"},
        {6, "setup.devices.chrome", "/chrome/"},           {7, "setup.devices.firefox", "/firefox/"},
    };
    return list;
}

SetupDevicesController::SetupDevicesController(OpenUrl opener, QWidget* parent)
    : QWidget(parent), m_openUrl(std::move(opener)), m_model(std::make_unique<SetupDevicesModel>(Networking::shared())) {
    setObjectName(QStringLiteral("SetupDevicesController"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    auto* title = new QLabel(L10n::text("setup.devices.title"), this);
    QFont font = title->font();
    font.setPixelSize(22);
    font.setBold(true);
    title->setFont(font);
    title->setWordWrap(true);
    column->addWidget(title);
    auto* text = new QLabel(L10n::text("setup.devices.message"), this);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* grid = new QGridLayout;
    for (const Platform& platform : platforms()) {
        auto* button = new QPushButton(L10n::text(platform.nameKey), this);
        button->setObjectName(QStringLiteral("platform%1").arg(platform.tag));
        button->setMinimumHeight(40);
        const int tag = platform.tag;
        connect(button, &QPushButton::clicked, this, [this, tag] { openUrl(tag); });
        grid->addWidget(button, platform.tag / 2, platform.tag % 2);
        m_buttons.append(button);
    }
    column->addLayout(grid);
    column->addStretch();
}

std::optional<QUrl> SetupDevicesController::pageFor(int tag) {
    for (const Platform& platform : platforms()) {
        if (platform.tag == tag) {
            QUrl page(AlertAddresses::websiteHome());
            page.setPath(QString::fromLatin1(platform.path));
            return appendingAppQueryItems(page);
        }
    }
    return std::nullopt;
}

void SetupDevicesController::openUrl(int tag) {
    const auto page = pageFor(tag);
    if (!page)
        return;
    if (m_openUrl)
        m_openUrl(*page);
    else if (const auto& open = AlertEnvironment::shared().openUrl)
        open(*page);
}

QPushButton* SetupDevicesController::button(int tag) const {
    return tag >= 0 && tag < m_buttons.size() ? m_buttons.at(tag) : nullptr;
}
