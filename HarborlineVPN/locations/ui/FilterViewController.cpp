#include "FilterViewController.h"

#include <L10n.h>
#include <PVButton.h>
#include <PreservedPreferences.h>
#include <WindowSheet.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

FilterViewController::FilterViewController(QWidget* parent, NotificationCenter* center)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("filterViewController"));
    setWindowModality(Qt::WindowModal);
    setAccessibleName(QStringLiteral("Filter By"));
    m_title = new QLabel(QStringLiteral("Filter By"), this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont heading = m_title->font();
    heading.setBold(true);
    m_title->setFont(heading);
    m_p2p = new QPushButton(L10n::text("locations.filter.p2p"), this);
    m_p2p->setObjectName(QStringLiteral("btnP2P"));
    m_p2p->setCheckable(true);
    auto* cancel = new PVButton(QStringLiteral("CANCEL"), this);
    cancel->setMinimumHeight(40);
    cancel->setPointingHandCursor(true);
    m_cancel = cancel;
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* proceed = new PVButton(QStringLiteral("OKAY"), this);
    proceed->setFilledActionStyle();
    m_proceed = proceed;
    m_proceed->setObjectName(QStringLiteral("btnProceed"));
    m_proceed->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_proceed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(m_title);
    layout->addWidget(m_p2p, 0, Qt::AlignLeft);
    layout->addLayout(buttons);

    connect(m_p2p, &QPushButton::clicked, this, [this] { btnP2PAction(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancelAction(); });
    connect(m_proceed, &QPushButton::clicked, this, [this] { proceedAction(); });

    NotificationCenter& c = center ? *center : NotificationCenter::defaultCenter();
    QPointer<FilterViewController> self(this);
    m_refreshed = c.addObserver(QString::fromLatin1(PreservedPreferences::PreferencesRefreshedNotification),
                                [self](const Notification&) {
                                    if (self)
                                        emit self->didApplyFilter(false);
                                });
}

void FilterViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    WindowSheet::paintFrame(*this, painter);
}

void FilterViewController::setFilterOn(bool on) {
    m_filterOn = on;
    m_p2p->setChecked(on);
}

void FilterViewController::btnP2PAction() {
    m_filterOn = m_p2p->isChecked();
}

void FilterViewController::proceedAction() {
    emit didApplyFilter(m_filterOn);
    accept();
}

void FilterViewController::cancelAction() {
    reject();
}
