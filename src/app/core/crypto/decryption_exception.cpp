#include "core/crypto/decryption_exception.h"

namespace zevrin {

DecryptionException::DecryptionException(QString message)
    : m_message(std::move(message)), m_what("DecryptionException: " + m_message.toStdString())
{}

} // namespace zevrin
