// makedb PATH: creates the initial database at PATH (the three tables and the
// administrator with no password). It never touches an existing file.
#include "app/Database.h"
#include "platform/forms/RuntimeError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: makedb PATH\n");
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
