#include "AboutViewController.h"

#include <BackButton.h>
#include <BrandMark.h>
#include <L10n.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutViewController::AboutViewController(AboutModel::Environment environment, QWidget* parent)
    : QWidget(parent), m_model(new AboutModel(std::move(environment), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(14);

    auto* top = new QHBoxLayout;
    m_back = new BackButton(L10n::text("about.back"), this);
    top->addWidget(m_back);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addStretch(1);

    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("aboutMark"));
    m_mark->setPixmap(QPixmap::fromImage(BrandMark::image(MarkSize)));
    m_mark->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_mark);

    auto* name = new QLabel(QStringLiteral("HarborlineVPN"), this);
    QFont nameFont = name->font();
    nameFont.setPixelSize(26);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignHCenter);
    layout->addWidget(name);

    m_version = new QLabel(m_model->versionText(), this);
    m_version->setTextFormat(Qt::PlainText);
    m_version->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_version);

    auto* detail = new QLabel(L10n::text("about.description"), this);
    detail->setTextFormat(Qt::PlainText);
    detail->setWordWrap(true);
    detail->setAlignment(Qt::AlignHCenter);
    layout->addWidget(detail);
    layout->addStretch(1);

    m_readMore = new QPushButton(L10n::text("about.read.more"), this);
    m_check = new QPushButton(L10n::text("about.check.update"), this);
    m_check->setDefault(true);
    layout->addWidget(m_readMore);
    layout->addWidget(m_check);

    connect(m_back, &QPushButton::clicked, m_model, &AboutModel::back);
    connect(m_readMore, &QPushButton::clicked, m_model, &AboutModel::readMore);
    connect(m_check, &QPushButton::clicked, m_model, &AboutModel::checkForUpdate);
}
