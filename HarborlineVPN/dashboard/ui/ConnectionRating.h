#pragma once

#include <ConnectionRatingViewModel.h>

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The sheet of reasons after a thumbs-down: one radio button per reason,
// a comment box, Submit and Cancel. ConnectionRatingViewModel holds the
// logic; the sheet closes with its answer (1 submitted, 0 cancelled).
class ConnectionRating : public QDialog {
    Q_OBJECT

public:
    // The comment's length limit, as the support form's.
    static constexpr qsizetype CommentLimit = 1500;

    explicit ConnectionRating(ConnectionRatingViewModel::Dependencies dependencies = {}, QWidget* parent = nullptr);

    ConnectionRatingViewModel& model() { return *m_model; }
    QList<QAbstractButton*> options() const;
    QPlainTextEdit* messageBox() const { return m_messageBox; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* submitButton() const { return m_submit; }
    QPushButton* cancelButton() const { return m_cancel; }
    QProgressBar* progressIndicator() const { return m_progress; }

public slots:
    // Escape and the window's close button cancel like the Cancel button.
    void reject() override;

private:
    void buildOptions();
    void update();
    void limitComment();

    ConnectionRatingViewModel* m_model;
    QVBoxLayout* m_optionsStackView;
    QButtonGroup* m_group;
    QPlainTextEdit* m_messageBox;
    QLabel* m_error;
    QProgressBar* m_progress;
    QPushButton* m_submit;
    QPushButton* m_cancel;
};
