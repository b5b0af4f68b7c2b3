/*
 * Builds the Error base from the message and a prefixed copy.
 */
#include "core/crypto/decryption_exception.h"

namespace zevrin {

DecryptionException::DecryptionException(QString message)
    : Error(message, "DecryptionException: " + message.toStdString())
{}

} // namespace zevrin
