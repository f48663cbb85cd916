#include "platform/forms/ProgramFolder.h"

#include <QCoreApplication>

namespace {
QString &folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

void setProgramFolderOverride(const QString &folder) { folderOverride() = folder; }
