// Finding the print module and loading it once, at the first print: a game that never prints never
// loads Qt's print support, CUPS and the libraries they bring.
#include "screens/qt/print_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

namespace porukano {

namespace {

Q_LOGGING_CATEGORY(printModule, "porukano.printing")

const QString kModuleFile = QStringLiteral("libporukano-printing.so");

using PrintEntry = void (*)(const Page*, const PrintServerWait*, PrintOutcome*);

PrintEntry loadEntry() {
    const QString path = printModulePath();
    QLibrary module(path);
    const auto entry = module.load() ? reinterpret_cast<PrintEntry>(module.resolve(PORUKANO_PRINT_ENTRY)) : nullptr;
    if (!entry) qCWarning(printModule) << "no print module could be loaded:" << (path.isEmpty() ? kModuleFile : module.errorString());
    return entry;
}

}  // namespace

QString printModulePath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString& folder : {programDir, programDir + "/../" PORUKANO_MODULE_RELATIVE_DIR, QStringLiteral(PORUKANO_MODULE_DIR)}) {
        const QFileInfo file(folder + '/' + kModuleFile);
        if (file.isFile()) return file.canonicalFilePath();
    }
    return {};
}

void logPrintModulePath() {
    const QString path = printModulePath();
    qCDebug(printModule) << "print module" << (path.isEmpty() ? QString("missing") : path);
}

PrintOutcome printPageThroughModule(const Page& page, const PrintServerWait& wait) {
    // Loaded once, whichever thread prints first.
    static const PrintEntry entry = loadEntry();
    if (!entry) return {PrintOutcome::Kind::NotSaved, {}};
    PrintOutcome outcome;
    entry(&page, &wait, &outcome);
    return outcome;
}

}  // namespace porukano
