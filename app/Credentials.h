#pragma once

#include <QString>
#include <QVariant>
#include <functional>

struct BoundSql;

class QLineEdit;

// One row of user1 as a statement finds it again: its rowid, and its name's
// stored bytes (a row deleted and its rowid given to a new user meanwhile is
// not that row).
struct UserRow {
    QVariant rowid;
    QVariant storedName;
};

// The check of a chosen user name and a typed password that the sign-in and
// the administrator dialog share. The name, trimmed, is looked up as itself
// (ASCII letter case aside) and must match exactly one row; the typed
// password, trimmed of blanks as the stored one is, is checked against that
// row's stored one. A stored password that is still plain text is replaced by
// its hash once it has passed.
struct CredentialCheck {
    enum Outcome { UnknownUser, WrongPassword, Passed };
    Outcome outcome = UnknownUser;
    QString name; // the matched row's name
    UserRow row;  // the matched row
};

// With administratorOnly, a row without the administrator mark ("1" in type)
// counts as no match, so only an administrator's password can pass.
CredentialCheck checkCredentials(const QString &chosenName, const QString &typedPassword,
                                 bool administratorOnly = false);

// Whether two user names are one name to the statements: blanks at both ends
// left out, ASCII letters compared without regard to case, every other
// character as it is.
bool isSameUserName(const QString &a, const QString &b);

// After a wrong password: the box takes the focus with its whole text selected.
void selectForRetyping(QLineEdit *passwordBox);

// Opens a query over user1 and passes each row's name, in the order the
// database returns them, to add. Returns the query's record count.
long walkUserNames(const BoundSql &query, const std::function<void(const QString &)> &add);
