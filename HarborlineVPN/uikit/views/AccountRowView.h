#pragma once

#include "AssetCatalog.h"
#include "VPNAccount.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// One row of the account-switch sheet: the account's user name, its status
// ("Account Expired"; nothing for an active or paid account) with a dot for
// an expired or disabled account, and a mark on the account in use. A
// selected row is drawn in the selection blue with white texts.
class AccountRowView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
    Q_PROPERTY(bool highlightsSelection READ highlightsSelection WRITE setHighlightsSelection)

public:
    // The VPN user name in use now; none when nobody is signed in.
    using CurrentUsername = std::function<std::optional<QString>()>;

    static QColor selectionColor() { return QColor::fromRgbF(0.184f, 0.501f, 0.929f, 1.0f); }
    static QColor nameColor() { return QColor::fromRgbF(0.263f, 0.133f, 0.375f, 1.0f); }
    static QColor disabledStatusColor() { return QColor::fromRgbF(0.263f, 0.133f, 0.375f, 0.3f); }

    // `currentUsername` defaults to the stored user's VPN user name, read
    // afresh at every configure().
    explicit AccountRowView(QWidget* parent = nullptr, CurrentUsername currentUsername = {},
                            AssetCatalog catalog = AssetCatalog::main());

    QLabel* userName() const { return m_userName; }
    QLabel* userStatus() const { return m_userStatus; }
    QLabel* imageView() const { return m_imageView; }

    void configure(const VPNAccount& account);

    // "Account " and the status with each word capitalised ("in-active"
    // gives "Account In-Active"); empty for "active" and "paid".
    static QString statusText(const QString& status);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // False when the list shows no selection highlight.
    bool highlightsSelection() const { return m_highlightsSelection; }
    void setHighlightsSelection(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showImage(const QString& name);

    CurrentUsername m_currentUsername;
    AssetCatalog m_catalog;
    QPointer<QLabel> m_userName;
    QPointer<QLabel> m_userStatus;
    QPointer<QLabel> m_imageView;
    bool m_selected = false;
    bool m_highlightsSelection = true;
};
