#include "OnboardingCarouselView.h"

#include <AssetCatalog.h>
#include <L10n.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int DotSize = 8;

void paintDot(QWidget* dot, const QColor& color) {
    dot->setProperty("dotColor", color);
    dot->setStyleSheet(QStringLiteral("background-color: %1; border-radius: %2px;")
                           .arg(color.name(QColor::HexArgb))
                           .arg(DotSize / 2));
}

QPushButton* arrowButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The arrows in the orange that reads on the page in the current appearance.
void styleArrow(QPushButton* button) {
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 22px; border: none; }")
                              .arg(AssetCatalog::main().color(QStringLiteral("ActionText")).name()));
}

} // namespace

OnboardingCarouselView::OnboardingCarouselView(Clock& clock, QWidget* parent)
    : QWidget(parent), m_model(clock) {
    setObjectName(QStringLiteral("onboardingCarousel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* row = new QHBoxLayout;
    m_left = arrowButton(QStringLiteral("‹"), "btnLeftArrow", this);
    m_left->setAccessibleName(L10n::text("onboarding.carousel.previous"));
    m_right = arrowButton(QStringLiteral("›"), "btnRightArrow", this);
    m_right->setAccessibleName(L10n::text("onboarding.carousel.next"));
    styleArrow(m_left);
    styleArrow(m_right);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("promotionalImageView"));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setFixedSize(260, 200);
    row->addWidget(m_left, 0, Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(m_image);
    row->addStretch();
    row->addWidget(m_right, 0, Qt::AlignVCenter);
    column->addLayout(row);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("label_description"));
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    QFont textFont = m_description->font();
    textFont.setPixelSize(13);
    m_description->setFont(textFont);
    column->addWidget(m_title);
    column->addWidget(m_description);

    auto* dots = new QHBoxLayout;
    dots->addStretch();
    for (std::size_t i = 0; i < m_dots.size(); ++i) {
        m_dots[i] = new QWidget(this);
        m_dots[i]->setObjectName(QStringLiteral("btnDot%1").arg(i + 1));
        m_dots[i]->setFixedSize(DotSize, DotSize);
        m_dots[i]->setAttribute(Qt::WA_StyledBackground);
        dots->addWidget(m_dots[i]);
    }
    dots->addStretch();
    column->addLayout(dots);

    connect(m_left, &QPushButton::clicked, &m_model, &OnboardingCarouselModel::moveLeft);
    connect(m_right, &QPushButton::clicked, &m_model, &OnboardingCarouselModel::moveRight);
    connect(&m_model, &OnboardingCarouselModel::pageChanged, this, [this] { updatePage(); });
    updatePage();
}

QColor OnboardingCarouselView::dotColor(const QWidget* dot) {
    return dot->property("dotColor").value<QColor>();
}

void OnboardingCarouselView::updatePage() {
    const int index = m_model.currentIndex();
    const auto& page = OnboardingCarouselModel::Pages[std::size_t(index)];
    m_image->setPixmap(QPixmap(QStringLiteral(":/account/onboarding/%1.svg").arg(QLatin1String(page.imageName)))
                           .scaled(m_image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_title->setText(OnboardingCarouselModel::title(index));
    m_description->setText(OnboardingCarouselModel::description(index));
    m_left->setVisible(!m_model.leftArrowHidden());
    m_right->setVisible(!m_model.rightArrowHidden());
    // Keep the arrows' room so that the picture does not jump.
    for (QPushButton* arrow : {m_left, m_right}) {
        QSizePolicy policy = arrow->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        arrow->setSizePolicy(policy);
    }
    for (std::size_t i = 0; i < m_dots.size(); ++i)
        paintDot(m_dots[i], int(i) == index ? OnboardingCarouselModel::selectedDotColor()
                                            : OnboardingCarouselModel::dotColor());
}

void OnboardingCarouselView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_model.setVisible(true);
}

void OnboardingCarouselView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_model.setVisible(false);
}

void OnboardingCarouselView::wheelEvent(QWheelEvent* event) {
    event->accept();
}

bool OnboardingCarouselView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        event->accept();
        return true;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        styleArrow(m_left);
        styleArrow(m_right);
        updatePage();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
