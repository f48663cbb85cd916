#pragma once

#include <QString>
#include <memory>

class Connection;
class Recordset;
class frmMain;
struct BoundSql;

// The state the windows share, one instance each for the whole process.
extern frmMain *gMainForm;
extern QString gCurrentUser;
extern QString gVersionText;
extern std::unique_ptr<Connection> gConn;
extern bool gSplashAutoClose;
extern short gAssistantChoice;

// The first part of the main window's caption.
extern const QString kVersionText;
// The title of every message box that passes none.
extern const QString kApplicationTitle;

// Opens a query on gConn the way every query of the program does (keyset
// cursor, optimistic locking; the rows are read at once, so the count is exact).
void OpenQuery(Recordset &rs, const BoundSql &sql);
// The number of rows a query finds, read the way OpenQuery reads them.
long CountRows(const BoundSql &sql);
// Runs a statement that changes the database, on gConn. Returns the number of
// rows it changed: none where what it names is no longer there.
long ExecuteCommand(const BoundSql &sql);

// True when a user row, or more than one, has the name, blanks trimmed at both ends.
bool UserExists(const QString &name);

// The program: opens the database, signs a user in, shows the splash and the
// main window. Returns the process exit code.
int Main();
