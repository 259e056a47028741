#pragma once

#include "ConnectionRatingModel.h"

#include <AlertEnvironment.h>
#include <AlertPresenting.h>
#include <AppPreferences.h>
#include <DislikeReasoner.h>

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The sheet of reasons after a thumbs-down: one choice among the dislike
// reasons, a comment (required for some reasons), Submit and Cancel.
// Submit sends the ticket; a delivered ticket closes the sheet (and offers
// another server for a "switch_server" reason), a failed one keeps the
// sheet and its text open with an error. Submit is refused while a ticket
// is on its way. Main thread.
class ConnectionRatingViewModel : public QObject {
    Q_OBJECT

public:
    // The sheet's answers when it closes.
    static constexpr int Submitted = 1;
    static constexpr int Cancelled = 0;

    struct Dependencies {
        std::function<ConnectionRatingModel()> makeModel;        // none: ConnectionRatingModel::makeDefault()
        std::optional<DislikeReasoner::Storage> reasons;         // none: the application's list
        std::function<AppPreferences()> appPreferences;          // none: the standard stores
        std::shared_ptr<AlertPresenting> alerts;                 // none: alert dialogs
        std::optional<AlertEnvironment> environment;             // none: the shared one
    };

    explicit ConnectionRatingViewModel(QObject* parent = nullptr);
    ConnectionRatingViewModel(Dependencies dependencies, QObject* parent = nullptr);

    // Loads the reasons (none or an empty list: no options).
    void load();
    const QList<DislikeReasoner::Reason>& reasons() const { return m_reasons; }

    void select(int index);
    std::optional<int> selectedIndex() const { return m_selected; }
    // The comment box's placeholder: the chosen reason's.
    QString placeholder() const;

    void submit(const QString& comment);
    void cancel(const QString& comment);

    bool requestInProcess() const { return m_requestInProcess; }
    bool canSubmit() const { return !m_requestInProcess && !m_closed; }
    QString errorMessage() const { return m_errorMessage; }

signals:
    void changed();
    // The sheet closes with Submitted or Cancelled.
    void finished(int returnCode);

private:
    void ticketSubmitted(bool delivered, const DislikeReasoner::Reason& reason, const QString& comment);
    void close(int returnCode);
    ConnectionRatingModel model() const;

    Dependencies m_dependencies;
    QList<DislikeReasoner::Reason> m_reasons;
    std::optional<int> m_selected;
    bool m_requestInProcess = false;
    bool m_closed = false;
    QString m_errorMessage;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
