#include "data/models/uuid.h"

#include <QUuid>

namespace zevrin {

QString newUuid()
{
    // QUuid::createUuid draws from the system's secure random source and sets the version-4 bits;
    // WithoutBraces gives the lower-case 8-4-4-4-12 form.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace zevrin
