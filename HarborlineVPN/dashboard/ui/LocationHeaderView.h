#pragma once

#include <QSize>
#include <QWidget>

class QLabel;

// A location's flag beside its name, as the dashboard shows it under its
// title and the connection details show it over the IP and the time. The
// name is plain text; an empty code shows no flag. The dashboard's line is
// one inside a LocationLineButton.
class LocationHeaderView : public QWidget {
    Q_OBJECT

public:
    struct Look {
        QSize flagSize;
        int namePixelSize = 13;
        bool bold = false;
        // Object names of the flag and of the name, for tests and styles.
        const char* flagName = "locationImageView";
        const char* nameName = "locationName";
        // The connected location's white ring instead of the lists' frame.
        bool connectedFrame = false;
    };

    explicit LocationHeaderView(const Look& look, QWidget* parent = nullptr);

    QLabel* flagLabel() const { return m_flag; }
    QLabel* nameLabel() const { return m_name; }
    void setLocation(const QString& name, const QString& code);

private:
    bool m_connectedFrame;
    QLabel* m_flag;
    QLabel* m_name;
};
