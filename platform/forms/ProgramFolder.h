#pragma once

#include <QString>

// The folder of the program's executable, where it finds its database and its
// character file. Tests point it at a temporary folder.
QString programFolder();
void setProgramFolderOverride(const QString &folder); // empty: the real folder
