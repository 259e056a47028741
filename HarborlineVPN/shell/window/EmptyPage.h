#pragma once

#include "AppMainTab.h"
#include "BaseViewController.h"

class QLabel;

// What a page slot shows until the program hands it a screen: the screen's
// title on the page background (the screen container adds the menu button).
class EmptyPage : public BaseViewController {
    Q_OBJECT

public:
    explicit EmptyPage(AppMainTab tab, QWidget* parent = nullptr,
                       NotificationCenter& center = NotificationCenter::defaultCenter());

    AppMainTab tab() const { return m_tab; }
    QLabel* titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    AppMainTab m_tab;
    QLabel* m_title;
};
