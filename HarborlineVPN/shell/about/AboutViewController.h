#pragma once

#include "AboutModel.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The about page of the main window: the product's mark and name, what it does,
// its version, and back / read more / check for updates. Shows AboutModel.
class AboutViewController : public QWidget {
    Q_OBJECT

public:
    // The mark's size on the page, in logical pixels.
    static constexpr int MarkSize = 72;

    explicit AboutViewController(AboutModel::Environment environment, QWidget* parent = nullptr);

    AboutModel& model() { return *m_model; }
    QLabel* markLabel() const { return m_mark; }
    QLabel* versionLabel() const { return m_version; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* readMoreButton() const { return m_readMore; }
    QPushButton* checkButton() const { return m_check; }

private:
    AboutModel* m_model;
    QLabel* m_mark = nullptr;
    QLabel* m_version = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_readMore = nullptr;
    QPushButton* m_check = nullptr;
};
