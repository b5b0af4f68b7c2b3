/*
 * Provides the stateless checks and the token generator of the browser access. The checks answer
 * false for anything they do not recognise, while newToken() throws when random bytes are not to
 * be had, so a caller gets a full-length token or none.
 */
#include "core/pasquet/pasquet_security.h"
#include "base/error.h"

#include <QUrl>

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace zevrin {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Leaves out the literal's closing null, which gives 62.
constexpr unsigned kAlphabetSize = sizeof(kAlphabet) - 1;
// Bytes at or above this value are drawn again: 248 = 4 * 62, so the accepted bytes map onto the
// alphabet without favouring any character.
constexpr unsigned kAcceptBelow = 256 - (256 % kAlphabetSize);
} // namespace

bool PasquetSecurity::isAllowedHost(const std::optional<QByteArray> &host)
{
    if (!host)
        return false;
    // The port is spelled out here, so a change of kPort has to be made in these strings too.
    return *host == "127.0.0.1:8787" || *host == "localhost:8787";
}

QByteArray PasquetSecurity::newToken()
{
    QByteArray token;
    token.reserve(kTokenLength);
    std::array<unsigned char, 64> pool{};
    // On average 62 of the 64 bytes are accepted, so one round is nearly always enough for 43
    // characters; the loop covers the rest.
    while (token.size() < kTokenLength) {
        if (RAND_bytes(pool.data(), int(pool.size())) != 1)
            throw Error(QStringLiteral("The secure random source failed"));
        for (const unsigned char byte : pool) {
            if (byte >= kAcceptBelow)
                continue;
            // Bytes 61 and 247 both give '9', and 62 starts again at 'A': each character has
            // exactly four bytes that lead to it.
            token.append(kAlphabet[byte % kAlphabetSize]);
            if (token.size() == kTokenLength)
                break;
        }
    }
    return token;
}

bool PasquetSecurity::isSafeSiteUrl(const QString &text)
{
    // Strict mode makes a malformed address invalid, where the tolerant default would try to
    // repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    // QUrl lower-cases the scheme, as URI parsing does.
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    // An address that ends in a bare "#" has an empty fragment and still passes.
    if (url.hasFragment() && !url.fragment().isEmpty())
        return false;
    return !url.host().isEmpty();
}

bool PasquetSecurity::constantTimeEquals(QByteArrayView a, QByteArrayView b)
{
    // Only the content is compared in constant time; a difference in length shows at once.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace zevrin
