#pragma once

#include "PackageOpening.h"

// Opens a package with the desktop's default handler of its MIME type:
// "xdg-mime query default <type>" names the handler's desktop entry, found
// in the applications folders, and "gio launch <entry> <package>" starts
// it. Every value goes to the programs as one argument, never through a
// shell; the programs' output is not logged.
class DesktopPackageOpener : public PackageOpening {
public:
    explicit DesktopPackageOpener(QString queryProgram = QStringLiteral("xdg-mime"),
                                  QString launchProgram = QStringLiteral("gio"));

    void open(const QString& packagePath, const QString& mimeType, Done done) override;

    // The desktop entry `queryOutput` (what the query printed) names, as a
    // file of the applications folders; empty when it names none.
    static QString desktopEntryPath(const QByteArray& queryOutput);

private:
    QString m_queryProgram;
    QString m_launchProgram;
};
