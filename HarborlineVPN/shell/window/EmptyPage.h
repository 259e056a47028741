#pragma once

#include "AppMainTab.h"
#include "BaseViewController.h"

class PVButton;
class QLabel;

// What a page slot shows until the program hands it a screen: the screen's
// title and the menu button, on the page background.
class EmptyPage : public BaseViewController {
    Q_OBJECT

public:
    explicit EmptyPage(AppMainTab tab, QWidget* parent = nullptr,
                       NotificationCenter& center = NotificationCenter::defaultCenter());

    AppMainTab tab() const { return m_tab; }
    PVButton* menuButton() const { return m_menuButton; }
    QLabel* titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    AppMainTab m_tab;
    PVButton* m_menuButton;
    QLabel* m_title;
};
