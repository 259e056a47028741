#pragma once

#include <NotificationCenter.h>

#include <QDialog>

class QLabel;
class QPushButton;

// The filter sheet of the location lists: one P2P switch, "CANCEL" and
// "OKAY". The presenter sets the switch (setFilterOn) before showing it.
// "OKAY" reports the switch and closes; "CANCEL" closes without a report; a
// reset of the per-user settings ("PreferencesRefreshed") reports the filter
// off while the sheet stays open as it was. Shown window-modal as a sheet of
// the list's window (WindowSheet).
class FilterViewController : public QDialog {
    Q_OBJECT

public:
    explicit FilterViewController(QWidget* parent = nullptr, NotificationCenter* center = nullptr);

    void setFilterOn(bool on);
    bool isFilterOn() const { return m_filterOn; }

    QLabel* lblTitle() const { return m_title; }
    QPushButton* btnP2P() const { return m_p2p; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* btnProceed() const { return m_proceed; }

    void btnP2PAction();
    void proceedAction();
    void cancelAction();

signals:
    void didApplyFilter(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_filterOn = false;
    QLabel* m_title;
    QPushButton* m_p2p;
    QPushButton* m_cancel;
    QPushButton* m_proceed;
    NotificationCenter::Observation m_refreshed;
};
