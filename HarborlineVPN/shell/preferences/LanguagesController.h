#pragma once

#include "LanguagesModel.h"

#include <QWidget>

class QListWidget;
class QPushButton;

// The language picker: the shipped languages, the one in use selected.
// Change stores the selection and reports `changed`; Cancel reports
// `cancelled` and stores nothing. The General pane shows it in a sheet, the
// Languages tab in place (without Cancel).
class LanguagesController : public QWidget {
    Q_OBJECT
public:
    LanguagesController(AppPreferences appPreferences, QStringList codes, bool offerCancel,
                        QWidget* parent = nullptr);

    LanguagesModel& model() { return m_model; }
    QListWidget* list() const { return m_list; }
    QPushButton* changeButton() const { return m_change; }

    void changeClicked();

signals:
    void changed();
    void cancelled();

private:
    LanguagesModel m_model;
    QListWidget* m_list;
    QPushButton* m_change;
};
