#include "AlertDialog.h"

#include <BrandMark.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int IconSize = 64;
constexpr int TextWidth = 320;
constexpr int TitlePixelSize = 14;
constexpr int MessagePixelSize = 12;

constexpr int BadgeSize = 26;

// The product's mark; a critical alert carries the style's badge on its
// corner, as the platform's alerts do.
QPixmap iconFor(AlertStyle style, const QWidget* dialog) {
    QImage mark = BrandMark::image(IconSize, dialog->devicePixelRatioF());
    if (style == AlertStyle::Critical) {
        const QPixmap badge =
            dialog->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, dialog).pixmap(BadgeSize, BadgeSize);
        QPainter painter(&mark);
        painter.drawPixmap(QRect(IconSize - BadgeSize, IconSize - BadgeSize, BadgeSize, BadgeSize), badge);
    }
    return QPixmap::fromImage(mark);
}

QLabel* textLabel(const QString& text, int pixelSize, bool bold) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A window an alert can be shown on: there for the user to see.
bool isShown(const QWidget* window) {
    return window && window->isWindow() && window->isVisible() && !window->isMinimized();
}

bool isMainWindow(const QWidget* window) {
    return isShown(window) && !qobject_cast<const QDialog*>(window) && window->windowType() == Qt::Window;
}

} // namespace

AlertDialog::AlertDialog(AlertDescription description, QWidget* parent)
    : QDialog(parent), m_style(description.style), m_title(description.title), m_message(description.message),
      m_accessory(description.accessory.release()), m_answer(std::move(description.answer)) {
    setObjectName(QStringLiteral("AlertDialog"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    build(description.shownButtons());
}

AlertDialog::~AlertDialog() = default;

void AlertDialog::build(const QStringList& buttonTitles) {
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("alertIcon"));
    icon->setPixmap(iconFor(m_style, this));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    icon->setFixedWidth(IconSize);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    auto* titleLabel = textLabel(m_title, TitlePixelSize, true);
    titleLabel->setObjectName(QStringLiteral("alertTitle"));
    texts->addWidget(titleLabel);
    int width = TextWidth;
    if (m_message) {
        auto* messageLabel = textLabel(*m_message, MessagePixelSize, false);
        messageLabel->setObjectName(QStringLiteral("alertMessage"));
        texts->addWidget(messageLabel);
    }
    if (m_accessory) {
        m_accessory->setParent(this);
        width = std::max(width, m_accessory->sizeHint().width());
        texts->addWidget(m_accessory, 0, Qt::AlignLeft);
        m_accessory->show();
    }
    for (int i = 0; i < texts->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(texts->itemAt(i)->widget()))
            label->setFixedWidth(width);
    }

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(icon, 0, Qt::AlignTop);
    body->addLayout(texts);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (int i = 0; i < buttonTitles.size(); ++i) {
        // A title is shown and named as it stands: an "&" in it is no mnemonic.
        auto* button = new QPushButton(QString(buttonTitles.at(i)).replace(QLatin1Char('&'), QStringLiteral("&&")));
        button->setObjectName(QStringLiteral("alertButton%1").arg(i + 1));
        button->setAccessibleName(buttonTitles.at(i));
        const int response = AlertDescription::FirstButton + i;
        connect(button, &QPushButton::clicked, this, [this, response] { finish(response); });
        m_buttons.append(button);
    }
    // The first button, the default, sits on the right.
    for (auto it = m_buttons.crbegin(); it != m_buttons.crend(); ++it)
        buttonRow->addWidget(*it);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    layout->addLayout(body);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Once the buttons are the dialog's: the first is its default button
    // and has the focus, so that Return answers with it.
    if (!m_buttons.isEmpty()) {
        m_buttons.first()->setDefault(true);
        m_buttons.first()->setFocus();
    }
}

AlertDialog* AlertDialog::present(AlertDescription description) {
    QWidget* host = hostWindow(description.window);
    auto* dialog = new AlertDialog(std::move(description), host);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(host ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

// Besides the caller's and the active window, an alert belongs to a main
// window that is shown without being active; with no main window shown it
// has no host and is centred on the screen.
QWidget* AlertDialog::hostWindow(QWidget* preferred) {
    if (preferred && isShown(preferred->window()))
        return preferred->window();
    QWidget* active = QApplication::activeWindow();
    while (active && qobject_cast<QDialog*>(active)) {
        QWidget* owner = active->parentWidget();
        active = owner ? owner->window() : nullptr;
    }
    if (isMainWindow(active))
        return active;
    // No main window has the focus (a tray action, a pop-up menu open, a
    // window system that activates nothing): the main window that is shown.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto shown = std::find_if(windows.cbegin(), windows.cend(), isMainWindow);
    return shown != windows.cend() ? *shown : nullptr;
}

void AlertDialog::dismissAttached() {
    dismissAttachedTo(hostWindow());
}

void AlertDialog::dismissAttachedTo(const QWidget* window) {
    const QWidget* host = window ? window->window() : nullptr;
    QList<QPointer<AlertDialog>> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* alert = qobject_cast<AlertDialog*>(widget);
        if (alert && !alert->isAnswered() && alert->isVisible() && alert->parentWidget() == host)
            open.append(alert);
    }
    for (const QPointer<AlertDialog>& alert : open) {
        if (alert)
            alert->finish(AlertDescription::Stopped);
    }
}

void AlertDialog::finish(int response) {
    if (m_answered)
        return;
    m_answered = true;
    const AlertDescription::Answer answer = std::move(m_answer);
    m_answer = nullptr;
    done(response);
    emit answered(response);
    if (answer)
        answer(response);
}

void AlertDialog::reject() {
    // A sheet is answered by its buttons only.
}

void AlertDialog::closeEvent(QCloseEvent* event) {
    if (!m_answered) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
