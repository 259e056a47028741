#pragma once

#include "BaseViewController.h"
#include "Clock.h"
#include "ReferFriendViewModel.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The refer-a-friend tab: the user's personal link with share, e-mail
// and copy buttons and a link to the programme's page. The link is fetched
// at every appearance; ReferFriendViewModel holds the logic.
class ReferFriendViewController : public BaseViewController {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds ToastDuration{1000};

    explicit ReferFriendViewController(ReferFriendEnvironment environment = {}, Clock* clock = nullptr,
                                       QWidget* parent = nullptr);

    ReferFriendViewModel& viewModel() { return m_viewModel; }
    QLineEdit* linkField() const { return m_link; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* learnMoreLabel() const { return m_learn; }
    QPushButton* shareButton() const { return m_share; }
    QPushButton* emailButton() const { return m_email; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* backButton() const { return m_back; }
    // The share menu as it was last opened (null before).
    QMenu* shareMenu() const { return m_shareMenu; }

    void shareAppButtonClicked();
    void copyLinkAction();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void update();
    // The error line and the learn-more link in the appearance's colours.
    void styleTexts();

    ReferFriendViewModel m_viewModel;
    Clock& m_clock;
    QPushButton* m_back;
    QLineEdit* m_link;
    QLabel* m_error = nullptr;
    QLabel* m_learn = nullptr;
    QPushButton* m_share;
    QPushButton* m_email;
    QPushButton* m_copy;
    QMenu* m_shareMenu = nullptr;
};
