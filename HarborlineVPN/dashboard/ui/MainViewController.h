#pragma once

#include <EventTracker.h>

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// A small page with the application's version and a link to the service's
// feedback page.
class MainViewController : public QWidget {
    Q_OBJECT

public:
    struct Dependencies {
        std::optional<EventTracker> eventTracker;   // none: the default tracker
        std::function<void(const QUrl&)> openUrl;   // none: the default browser
        std::optional<QString> versionString;       // none: the bundle's version
    };

    explicit MainViewController(QWidget* parent = nullptr);
    MainViewController(Dependencies dependencies, QWidget* parent = nullptr);

    QString versionString() const { return m_versionString; }
    QLabel* versionLabel() const { return m_version; }
    QPushButton* feedbackButton() const { return m_feedback; }

    // Event 22, then the feedback page in the browser.
    void submitFeedback() const;
    // The feedback page with the application's query items.
    static QUrl feedbackURL();

private:
    Dependencies m_dependencies;
    QString m_versionString;
    QLabel* m_version;
    QPushButton* m_feedback;
};
