#pragma once

#include "LocationHeaderView.h"

#include <ConnectionLocationPanelModel.h>

#include <QWidget>

class QLabel;

// The connected-location strip: the location's flag and name, "Recommended"
// beside it while disconnected, the public IP and the connected time while
// connected. Shows ConnectionLocationPanelModel and nothing else; its time
// stops while the strip is hidden.
class ConnectionLocationController : public QWidget {
    Q_OBJECT

public:
    explicit ConnectionLocationController(ConnectionLocationPanelModel::Dependencies dependencies,
                                          QWidget* parent = nullptr);

    ConnectionLocationPanelModel& model() { return *m_model; }
    QLabel* nameLabel() const { return m_header->nameLabel(); }
    QLabel* recommendedLabel() const { return m_recommended; }
    QLabel* ipLabel() const { return m_ip; }
    QLabel* timeLabel() const { return m_time; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showModel();

    ConnectionLocationPanelModel* m_model;
    LocationHeaderView* m_header;
    QLabel* m_recommended;
    QLabel* m_ip;
    QLabel* m_time;
};
