#include "app/Passwords.h"

#include "platform/forms/RuntimeError.h"
#include "platform/forms/TextLimits.h"
#include "platform/forms/Values.h"

#include <sodium.h>

namespace {
void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw RuntimeError(RuntimeError::ProviderError, QStringLiteral("The password library could not start."));
}

// The bytes hashed for a password: exactly its characters in UTF-8. A text
// with half a surrogate pair has no such bytes (the conversion would put a
// "?" in its place), so it is never hashed.
QByteArray passwordBytes(const QString &password)
{
    if (!TextLimits::isValidText(password))
        throw RuntimeError(RuntimeError::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    return password.toUtf8();
}
} // namespace

namespace Passwords {

bool isHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

QString hashForStorage(const QString &typed)
{
    const QByteArray plain = passwordBytes(Trim(typed));
    if (plain.isEmpty())
        return QString();
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), size_t(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw RuntimeError(7, QStringLiteral("Out of memory"));
    return QString::fromLatin1(out);
}

bool matches(const QVariant &stored, const QString &typed)
{
    // The typed password is trimmed as the stored one was, so a password set
    // with blanks at its ends signs in typed as it was set.
    const QString password = Trim(typed);
    const QString value = stored.isNull() ? QString() : stored.toString();
    if (!isHash(value))
        return Trim(value) == password;
    // A hash is never made of an empty password, so an empty typed one fails;
    // nor of a broken text, which the boxes never hold.
    if (password.isEmpty() || !TextLimits::isValidText(password))
        return false;
    ensureSodium();
    const QByteArray hash = value.toUtf8();
    const QByteArray plain = passwordBytes(password);
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), size_t(plain.size())) == 0;
}

} // namespace Passwords
