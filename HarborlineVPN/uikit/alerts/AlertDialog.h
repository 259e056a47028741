#pragma once

#include "AlertDescription.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QCloseEvent;
class QLabel;
class QPushButton;

// The application's alert: the product's mark (with the style's badge when
// critical), a bold title, an informative text, an optional accessory view
// and a row of buttons (the first one, the default, on the right). Texts are
// always plain text.
//
// An alert is answered only by one of its buttons (or ended by the
// application, see dismissAttached()); Escape and the window's close box do
// nothing, as with a sheet. The answer runs once, after the alert has been
// hidden; a presented alert then deletes itself.
class AlertDialog : public QDialog {
    Q_OBJECT

public:
    explicit AlertDialog(AlertDescription description, QWidget* parent = nullptr);
    ~AlertDialog() override;

    // Shows `description` without blocking: window-modal on its host window
    // (hostWindow()), application-modal when there is none. Returns the
    // dialog, which deletes itself once answered.
    static AlertDialog* present(AlertDescription description);

    // Where an alert attaches: `preferred`'s window when it is shown (not
    // hidden, not minimised); otherwise the active main window (a visible,
    // non-minimised top-level window that is not a dialog; when a dialog is
    // active, the window it belongs to); otherwise a main window that is
    // shown; none when no main window is shown (centred on the screen).
    static QWidget* hostWindow(QWidget* preferred = nullptr);

    // Ends, with the answer Stopped, every open alert attached where a new
    // alert would go: to the active main window, or application-modal when
    // there is none. Other dialogs are left alone.
    static void dismissAttached();
    // Ends, with the answer Stopped, every open alert attached to `window`'s
    // window, whether that window shows or not; none: the
    // application-modal ones.
    static void dismissAttachedTo(const QWidget* window);

    QString title() const { return m_title; }
    std::optional<QString> informativeText() const { return m_message; }
    AlertStyle alertStyle() const { return m_style; }
    // In the order of addition: the answer of buttons()[i] is 1000 + i.
    QList<QPushButton*> buttons() const { return m_buttons; }
    QWidget* accessory() const { return m_accessory; }
    bool isAnswered() const { return m_answered; }

    // Hides the alert and runs its answer with `response`; later calls do
    // nothing.
    void finish(int response);

signals:
    void answered(int response);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build(const QStringList& buttonTitles);

    AlertStyle m_style;
    QString m_title;
    std::optional<QString> m_message;
    QWidget* m_accessory = nullptr;
    QList<QPushButton*> m_buttons;
    AlertDescription::Answer m_answer;
    bool m_answered = false;
};
