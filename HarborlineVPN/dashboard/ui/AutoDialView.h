#pragma once

#include <AutoDialModel.h>

#include <QLabel>

// The countdown under the kill-switch alert's texts. It starts counting
// when built; at the end it ends the alert it sits in and dials again.
class AutoDialView : public QLabel {
    Q_OBJECT

public:
    explicit AutoDialView(AutoDialModel::Dependencies dependencies = {}, QWidget* parent = nullptr);

    AutoDialModel& model() { return m_model; }

private:
    void endOwnAlert();

    AutoDialModel m_model;
};
