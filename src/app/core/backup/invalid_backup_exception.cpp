/*
 * Stores the message and a second copy prefixed with the class name.
 */
#include "core/backup/invalid_backup_exception.h"

namespace zevrin {

InvalidBackupException::InvalidBackupException(QString message)
    : m_message(std::move(message)), m_what("InvalidBackupException: " + m_message.toStdString())
{}

} // namespace zevrin
