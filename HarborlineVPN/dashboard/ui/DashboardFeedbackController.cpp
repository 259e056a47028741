#include "DashboardFeedbackController.h"

#include <QPointer>

#include "ConnectionRating.h"

#include <AssetCatalog.h>
#include <L10n.h>
#include <PlainTextLabel.h>
#include <WidgetOpacity.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A thumb drawn as an outline: the fist with its raised thumb, pointing up
// or (turned over) down.
QIcon thumbIcon(bool up, const QColor& color) {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!up) {
        painter.translate(64, 64);
        painter.rotate(180);
    }
    QPen pen(color, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(8, 28, 12, 28), 3, 3); // cuff
    QPainterPath hand;
    hand.moveTo(24, 30);
    hand.lineTo(34, 12);
    hand.cubicTo(38, 4, 46, 8, 43, 17);
    hand.lineTo(40, 26);
    hand.lineTo(54, 26);
    hand.cubicTo(60, 26, 60, 34, 55, 35);
    hand.cubicTo(59, 37, 58, 44, 53, 44);
    hand.cubicTo(56, 47, 54, 53, 50, 53);
    hand.cubicTo(52, 56, 50, 59, 46, 59);
    hand.lineTo(24, 56);
    hand.closeSubpath();
    painter.drawPath(hand);
    return QIcon(pixmap);
}

QPushButton* thumbButton(QWidget* parent, const char* name, bool up, const char* tipKey) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(thumbIcon(up, QColor(0xEA, 0x70, 0x24)));
    button->setIconSize(QSize(28, 28));
    button->setFixedSize(48, 40);
    button->setToolTip(L10n::text(tipKey));
    button->setAccessibleName(L10n::text(tipKey));
    return button;
}

QLabel* centredLabel(QWidget* parent, const char* name, int pixelSize, bool bold) {
    return PlainTextLabel::make(parent, name, {pixelSize, bold, true, Qt::AlignCenter});
}

} // namespace

void DashboardFeedbackController::showBackground() {
    QPalette background = palette();
    background.setColor(QPalette::Window, AssetCatalog::main().color(QStringLiteral("BottomColor")));
    setPalette(background);
}

void DashboardFeedbackController::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // A new appearance: its own background (setting the same again is no
    // change).
    if (event->type() == QEvent::PaletteChange)
        showBackground();
}

DashboardFeedbackController::DashboardFeedbackController(QWidget* parent)
    : DashboardFeedbackController(Dependencies{}, parent) {}

DashboardFeedbackController::DashboardFeedbackController(Dependencies dependencies, QWidget* parent)
    : QFrame(parent), m_dependencies(std::move(dependencies)),
      m_model(new DashboardFeedbackViewModel(m_dependencies.view, this)),
      m_finish(m_dependencies.clock ? *m_dependencies.clock : Clock::defaultClock()) {
    setObjectName(QStringLiteral("DashboardFeedbackController"));
    // Wide enough for the question on one line, so that the view takes as
    // little of the page's height as it can; a longer question wraps.
    setFixedWidth(Width);
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    showBackground();

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(Margin, 8, Margin, 8);
    stack->setSpacing(0);

    m_viewFeedback = new QWidget(this);
    m_viewFeedback->setObjectName(QStringLiteral("viewFeedback"));
    auto* question = new QVBoxLayout(m_viewFeedback);
    question->setContentsMargins(0, 0, 0, 0);
    question->setSpacing(4);
    m_feedbackText = centredLabel(m_viewFeedback, "feedbackText", 13, true);
    m_thumbsUp = thumbButton(m_viewFeedback, "thumbsUpButton", true, "connection.feedback.thumbs.up");
    m_thumbsDown = thumbButton(m_viewFeedback, "thumbsDownButton", false, "connection.feedback.thumbs.down");
    auto* thumbs = new QHBoxLayout;
    thumbs->addStretch(1);
    thumbs->addWidget(m_thumbsUp);
    thumbs->addSpacing(18);
    thumbs->addWidget(m_thumbsDown);
    thumbs->addStretch(1);
    question->addWidget(m_feedbackText);
    question->addLayout(thumbs);

    m_viewFeedbackGreetings = new QWidget(this);
    m_viewFeedbackGreetings->setObjectName(QStringLiteral("viewFeedbackGreetings"));
    auto* thanks = new QVBoxLayout(m_viewFeedbackGreetings);
    thanks->setContentsMargins(0, 0, 0, 0);
    m_greetings = centredLabel(m_viewFeedbackGreetings, "greetings", 14, true);
    thanks->addWidget(m_greetings);

    stack->addWidget(m_viewFeedback);
    stack->addWidget(m_viewFeedbackGreetings);

    connect(m_thumbsUp, &QPushButton::clicked, m_model, &DashboardFeedbackViewModel::thumbsUp);
    connect(m_thumbsDown, &QPushButton::clicked, m_model, &DashboardFeedbackViewModel::thumbsDown);
    connect(m_model, &DashboardFeedbackViewModel::changed, this, &DashboardFeedbackController::update);
    connect(m_model, &DashboardFeedbackViewModel::ratingSheetRequested, this,
            &DashboardFeedbackController::openRatingSheet);
    connect(m_model, &DashboardFeedbackViewModel::ratingFinished, this,
            &DashboardFeedbackController::finishRating);
    m_model->configure();
}

ConnectionRating* DashboardFeedbackController::ratingSheet() const {
    return m_sheet;
}

void DashboardFeedbackController::update() {
    m_feedbackText->setText(m_model->feedbackText());
    m_greetings->setText(m_model->greetingsText());
    // As tall as the question (or the thanks) needs at this width, and no
    // taller: the page gives the view a room of this height.
    const QMargins margins = layout()->contentsMargins();
    const int inner = Width - margins.left() - margins.right();
    const int question =
        m_feedbackText->heightForWidth(inner) + m_viewFeedback->layout()->spacing() + m_thumbsUp->height();
    const int thanks = m_greetings->heightForWidth(inner);
    setFixedHeight(margins.top() + margins.bottom() + std::max(question, thanks) + 2 * frameWidth());
    if (!m_finish.isRunning()) {
        m_viewFeedback->setVisible(m_model->questionVisible());
        m_viewFeedbackGreetings->setVisible(m_model->greetingsVisible());
    }
}

void DashboardFeedbackController::finishRating() {
    // The question fades out, then the thanks fade in where it was.
    m_viewFeedback->setVisible(true);
    m_viewFeedbackGreetings->setVisible(false);
    m_finish.start(
        FinishDuration, QEasingCurve::InOutQuad,
        [this](qreal p) {
            if (p < 0.5) {
                WidgetOpacity::set(*m_viewFeedback, 1.0 - 2 * p);
                return;
            }
            m_viewFeedback->setVisible(false);
            m_viewFeedbackGreetings->setVisible(true);
            WidgetOpacity::set(*m_viewFeedbackGreetings, 2 * p - 1.0);
        },
        [this] { update(); });
}

void DashboardFeedbackController::openRatingSheet() {
    if (!parentWidget() || m_sheet)
        return; // without a window nothing opens and the connection stays unrated
    m_sheet = new ConnectionRating(m_dependencies.sheet, window());
    // The sheet goes when it ends, also when this view went first.
    connect(m_sheet, &QDialog::finished, m_sheet, &QObject::deleteLater);
    // A disconnect takes this view while the sheet stays open: its end still
    // marks the connection it was opened for as rated.
    connect(
        m_sheet, &QDialog::finished, m_sheet,
        [view = QPointer<DashboardFeedbackController>(this), withoutView = m_model->sheetEndedWithoutView()] {
            if (view)
                view->m_model->ratingSheetEnded();
            else
                withoutView();
        });
    m_sheet->open();
}
