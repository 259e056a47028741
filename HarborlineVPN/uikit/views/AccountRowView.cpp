#include "AccountRowView.h"

#include "User.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

void setTextColor(QLabel* label, const QColor& color) {
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QString capitalizedWords(const QString& text) {
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isLetterOrNumber()) {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        } else {
            wordStart = c != QLatin1Char('\'');
        }
    }
    return result;
}

std::optional<QString> storedVpnUsername() {
    return User().vpnUsername();
}

} // namespace

AccountRowView::AccountRowView(QWidget* parent, CurrentUsername currentUsername, AssetCatalog catalog)
    : QWidget(parent), m_currentUsername(currentUsername ? std::move(currentUsername) : storedVpnUsername),
      m_catalog(std::move(catalog)) {
    m_userName = new QLabel(this);
    m_userStatus = new QLabel(this);
    m_imageView = new QLabel(this);
    m_userName->setTextFormat(Qt::PlainText);
    m_userStatus->setTextFormat(Qt::PlainText);
    QFont nameFont = m_userName->font();
    nameFont.setPixelSize(13);
    nameFont.setWeight(QFont::Medium);
    m_userName->setFont(nameFont);
    QFont statusFont = m_userStatus->font();
    statusFont.setPixelSize(11);
    m_userStatus->setFont(statusFont);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_userName);
    texts->addWidget(m_userStatus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->addLayout(texts, 1);
    row->addWidget(m_imageView, 0, Qt::AlignVCenter);
}

QString AccountRowView::statusText(const QString& status) {
    if (status == QLatin1String("active") || status == QLatin1String("paid"))
        return {};
    return QStringLiteral("Account ") + capitalizedWords(status);
}

void AccountRowView::showImage(const QString& name) {
    if (!m_imageView)
        return;
    if (name.isEmpty()) {
        m_imageView->clear();
        return;
    }
    m_imageView->setPixmap(QPixmap::fromImage(m_catalog.image(name)));
}

void AccountRowView::configure(const VPNAccount& account) {
    if (m_userName)
        m_userName->setText(account.username);
    if (m_userStatus)
        m_userStatus->setText(statusText(account.status));

    if (account.status == QLatin1String("active") || account.status == QLatin1String("paid")) {
        showImage(QString());
    } else if (account.status == QLatin1String("expired")) {
        setTextColor(m_userStatus, QColor(Qt::red));
        showImage(QStringLiteral("ExpireDot"));
    } else if (account.status == QLatin1String("disabled")) {
        setTextColor(m_userStatus, disabledStatusColor());
        showImage(QStringLiteral("DisableDot"));
    }
    setTextColor(m_userName, nameColor());

    const std::optional<QString> inUse = m_currentUsername();
    if (inUse && *inUse == account.username)
        showImage(QStringLiteral("BlackMark"));

    if (account.isSelected) {
        setTextColor(m_userName, Qt::white);
        setTextColor(m_userStatus, Qt::white);
    }
    setSelected(account.isSelected);
}

void AccountRowView::setSelected(bool selected) {
    m_selected = selected;
    update();
}

void AccountRowView::setHighlightsSelection(bool on) {
    m_highlightsSelection = on;
    update();
}

void AccountRowView::paintEvent(QPaintEvent*) {
    if (!m_selected || !m_highlightsSelection)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), selectionColor());
}
