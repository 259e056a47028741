#pragma once

#include <QString>
#include <QTemporaryFile>
#include <QtGlobal>

// Everything the process writes to standard output and standard error, and
// every Qt message (with debug output of the "hv.*" categories on), from
// construction until stop(). One at a time per process.
class OutputCapture {
public:
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Ends the capture (once) and returns all that was captured.
    QString stop();

private:
    QTemporaryFile m_file;
    int m_savedOut = -1;
    int m_savedErr = -1;
    QtMessageHandler m_previous = nullptr;
    QString m_all;
};
