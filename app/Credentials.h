#pragma once

#include <QString>

class QLineEdit;

// The check of a chosen user name and a typed password that the sign-in and
// the administrator dialog share. The name, trimmed, is looked up as a "like"
// pattern and must match exactly one row; the typed password, untrimmed, is
// checked against that row's stored one.
struct CredentialCheck {
    enum Outcome { UnknownUser, WrongPassword, Passed };
    Outcome outcome = UnknownUser;
    QString name; // the matched row's name
};

// With administratorOnly, a row without the administrator mark ("1" in type)
// counts as no match, so only an administrator's password can pass.
CredentialCheck checkCredentials(const QString &chosenName, const QString &typedPassword,
                                 bool administratorOnly = false);

// After a wrong password: the box takes the focus with its whole text selected.
void selectForRetyping(QLineEdit *passwordBox);
