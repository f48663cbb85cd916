#pragma once

#include <QString>
#include <QVariant>

// Passwords are stored as Argon2id hashes, the empty text meaning "no password".
// The blanks the sign-in trims from a stored password are trimmed before hashing,
// and from the typed password when it is checked. The hash is made of
// exactly the characters of the password in UTF-8; a text holding half a
// surrogate pair is never hashed (hashForStorage raises an error) and never
// matches.
namespace Passwords {

// The value to store for a typed password: "" for an empty (or blanks-only) one.
QString hashForStorage(const QString &typed);

// Whether the typed password, trimmed of blanks, matches the stored value. An
// empty or null stored value needs an empty (or blanks-only) typed one; a value
// that is no hash (an older file) is compared as plain text after trimming.
bool matches(const QVariant &stored, const QString &typed);

bool isHash(const QString &stored);

} // namespace Passwords
