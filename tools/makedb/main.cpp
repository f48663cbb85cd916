// makedb PATH: creates the initial database at PATH (the three tables and the
// administrator with no password). It never touches an existing file. --help
// (or -h) prints the usage; any other argument starting with '-' is refused
// with the usage, so no option ever becomes a file name.
#include "app/Database.h"
#include "platform/forms/RuntimeError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    constexpr const char *usage = "usage: makedb PATH\n";
    if (args.size() == 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString path = args.at(1);
    if (QFileInfo::exists(path)) {
        std::printf("%s already exists; left as it is\n", qPrintable(path));
        return 0;
    }
    try {
        Database::createInitial(path);
    } catch (const RuntimeError &error) {
        std::fprintf(stderr, "makedb: %s\n", qPrintable(error.description()));
        return 1;
    }
    std::printf("created %s\n", qPrintable(path));
    return 0;
}
