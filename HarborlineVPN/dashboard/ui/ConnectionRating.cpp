#include "ConnectionRating.h"

#include <AssetCatalog.h>
#include <CharacterLimit.h>
#include <L10n.h>
#include <PVButton.h>
#include <PlainTextLabel.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLabel* sheetLabel(QWidget* parent, const QString& text, int pixelSize, bool bold) {
    return PlainTextLabel::make(parent, nullptr, {pixelSize, bold, true}, text);
}

} // namespace

ConnectionRating::ConnectionRating(ConnectionRatingViewModel::Dependencies dependencies, QWidget* parent)
    : QDialog(parent), m_model(new ConnectionRatingViewModel(std::move(dependencies), this)) {
    setObjectName(QStringLiteral("ConnectionRating"));
    setWindowTitle(L10n::text("connection.rating.title"));
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setFixedWidth(360);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(sheetLabel(this, L10n::text("connection.rating.title"), 17, true));
    column->addWidget(sheetLabel(this, L10n::text("connection.rating.message"), 12, false));

    m_group = new QButtonGroup(this);
    m_optionsStackView = new QVBoxLayout;
    m_optionsStackView->setSpacing(6);
    column->addLayout(m_optionsStackView);

    m_messageBox = new QPlainTextEdit(this);
    m_messageBox->setObjectName(QStringLiteral("messageBox"));
    m_messageBox->setFixedHeight(84);
    m_messageBox->setPlaceholderText(L10n::text("connection.rating.comment.placeholder"));
    column->addWidget(m_messageBox);

    m_error = sheetLabel(this, QString(), 12, false);
    m_error->setObjectName(QStringLiteral("errorMessage"));
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, AssetCatalog::main().color(QStringLiteral("Error")));
    m_error->setPalette(errorPalette);
    column->addWidget(m_error);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("requestInProcess"));
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    column->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    m_cancel = new QPushButton(L10n::text("connection.rating.cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // No default button: Return in the comment box is a new line, and on a
    // focused button it presses that button, not Submit.
    m_cancel->setAutoDefault(false);
    auto* submit = new PVButton(this);
    submit->setAutoDefault(false);
    submit->setText(L10n::text("connection.rating.submit"));
    submit->setFilledActionStyle();
    submit->setMinimumHeight(34);
    m_submit = submit;
    m_submit->setObjectName(QStringLiteral("submitButton"));
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_submit);
    column->addLayout(buttons);

    connect(m_group, &QButtonGroup::idClicked, m_model, &ConnectionRatingViewModel::select);
    connect(m_messageBox, &QPlainTextEdit::textChanged, this, &ConnectionRating::limitComment);
    connect(m_submit, &QPushButton::clicked, this, [this] { m_model->submit(m_messageBox->toPlainText()); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_model->cancel(m_messageBox->toPlainText()); });
    connect(m_model, &ConnectionRatingViewModel::changed, this, &ConnectionRating::update);
    connect(m_model, &ConnectionRatingViewModel::finished, this, [this](int code) { done(code); });

    m_model->load();
    buildOptions();
    update();
}

void ConnectionRating::buildOptions() {
    const QList<DislikeReasoner::Reason>& reasons = m_model->reasons();
    for (int i = 0; i < reasons.size(); ++i) {
        // A button's text is never read as markup; "&" is no shortcut here.
        auto* option = new QRadioButton(
            QString(reasons.at(i).title).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
        option->setObjectName(QStringLiteral("option%1").arg(i));
        m_group->addButton(option, i);
        m_optionsStackView->addWidget(option);
    }
}

QList<QAbstractButton*> ConnectionRating::options() const {
    return m_group->buttons();
}

void ConnectionRating::update() {
    const QString placeholder = m_model->placeholder();
    m_messageBox->setPlaceholderText(
        placeholder.isEmpty() ? L10n::text("connection.rating.comment.placeholder") : placeholder);
    m_error->setText(m_model->errorMessage());
    m_error->setVisible(!m_model->errorMessage().isEmpty());
    m_progress->setVisible(m_model->requestInProcess());
    m_submit->setEnabled(m_model->canSubmit());
    m_messageBox->setReadOnly(m_model->requestInProcess());
}

void ConnectionRating::limitComment() {
    const QString text = m_messageBox->toPlainText();
    const CharacterLimit::Result limited = CharacterLimit::apply(text, CommentLimit);
    if (!limited.exceeded)
        return;
    m_messageBox->setPlainText(limited.text);
    m_messageBox->moveCursor(QTextCursor::End);
}

void ConnectionRating::reject() {
    m_model->cancel(m_messageBox->toPlainText());
    if (isVisible())
        QDialog::reject();
}
