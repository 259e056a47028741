// Writes a synthetic server inventory for the simulated SDK:
//   keel-inventory-generator --data-centres 10000 [--seed 1] [--output file]
// Without --output the inventory goes to standard output.
#include "KeelInventoryGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a synthetic server inventory for the simulated VPN SDK."));
    parser.addHelpOption();
    const QCommandLineOption count(QStringLiteral("data-centres"), QStringLiteral("Number of data centres."),
                                   QStringLiteral("n"), QStringLiteral("10000"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("n"),
                                  QStringLiteral("1"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("File to write."),
                                    QStringLiteral("path"));
    parser.addOptions({count, seed, output});
    parser.process(app);

    KeelInventoryGenerator::Options options;
    bool countOk = false;
    bool seedOk = false;
    options.dataCenters = parser.value(count).toInt(&countOk);
    options.seed = parser.value(seed).toULongLong(&seedOk);
    if (!countOk || options.dataCenters < 1 || options.dataCenters > 5000000 || !seedOk) {
        std::fprintf(stderr, "--data-centres must be 1 to 5000000 and --seed a number\n");
        return 2;
    }
    const QByteArray json = KeelInventoryGenerator::generateJson(options);
    if (!parser.isSet(output)) {
        return std::fwrite(json.constData(), 1, json.size(), stdout) == static_cast<size_t>(json.size()) ? 0
                                                                                                         : 1;
    }
    QSaveFile file(parser.value(output));
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(parser.value(output)));
        return 1;
    }
    return 0;
}
