#pragma once

#include "core/crypto/kdf_params.h"

#include <QByteArray>

namespace zevrin {

// What the outer object of a backup file says, read and checked before any key is derived.
struct BackupHeader
{
    KdfParams kdf;
    QByteArray salt;
    // Offset of the payload string's opening quote in the file.
    qint64 payloadOffset = 0;
    // The members after the payload are still to be read: the header stopped at the payload, as
    // everything the key needs came before it, and readPayload() reads and checks the rest.
    bool restUnread = false;
};

} // namespace zevrin
