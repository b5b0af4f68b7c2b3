#pragma once

#include "base/error.h"

#include <QString>

namespace zevrin {

// The one error by which every caller recognises a wrong password (or damaged ciphertext: the two
// cannot be told apart). what() gives "DecryptionException: " followed by the message.
class DecryptionException : public Error
{
public:
    explicit DecryptionException(QString message);
};

} // namespace zevrin
