#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// The accessory of the check-for-update sheet: a container whose content
// (a progress indicator and a text) comes from its .ui file. `message` is
// kept for the sheet's owner; the view itself does not draw it.
class UpdateView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString message READ messageText WRITE setMessageText)

public:
    explicit UpdateView(QWidget* parent = nullptr);

    // Out of line: GCC 12 inlines the optional's copy into callers and then
    // warns, wrongly, that the string inside may be used uninitialised.
    std::optional<QString> message() const;
    void setMessage(std::optional<QString> message) { m_message = std::move(message); }

private:
    QString messageText() const { return m_message.value_or(QString()); }
    void setMessageText(const QString& text) { m_message = text; }

    std::optional<QString> m_message;
};
