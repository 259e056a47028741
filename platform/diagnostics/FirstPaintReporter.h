#pragma once

#include <QObject>

// Tells a parent process when the first window has been painted, for the
// start-up benchmark and the journey that runs the installed program.
//
// When the environment variable HV_FIRST_PAINT_FD names an open pipe or
// socket, the program writes one line to it once the first visible window has
// been painted and flushed to the screen, then closes it:
//
//   painted platform=<Qt platform> window=<native window id> vmhwm_kb=<peak resident KiB>
//
// Linking the library is enough: a start-up routine of the Qt application
// installs the reporter. The variable is removed from the environment, and
// the descriptor is closed on exec, so programs started by the application
// inherit neither. Without the variable nothing is installed.
class FirstPaintReporter : public QObject {
public:
    static constexpr const char* kDescriptorVariable = "HV_FIRST_PAINT_FD";

    // Installs a reporter on the application when the environment asks for
    // one. Called by the start-up routine; safe to call more than once.
    static void installFromEnvironment();

    // The peak resident set size of this process in KiB (VmHWM), or -1.
    static qint64 peakResidentKiB();

    explicit FirstPaintReporter(int descriptor, QObject* parent = nullptr);
    ~FirstPaintReporter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report(QObject* window);

    int m_descriptor;
    bool m_scheduled = false;
};
