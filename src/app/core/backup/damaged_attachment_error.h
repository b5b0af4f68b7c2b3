#pragma once

#include "base/error.h"

#include <QString>

namespace zevrin {

// A stored attachment that cannot be read back (its file does not decrypt, or the disk refuses
// it) while a backup is written. It names the attachment, so that it is not mistaken for a wrong
// backup password, and lets the caller choose to write the backup without it.
class DamagedAttachmentError : public Error
{
public:
    DamagedAttachmentError(QString id, QString fileName, const QString &reason)
        : Error(QStringLiteral("The attachment \"%1\" cannot be read (%2)").arg(fileName, reason)), m_id(std::move(id)),
          m_fileName(std::move(fileName))
    {}
    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const QString &fileName() const { return m_fileName; }

private:
    QString m_id;
    QString m_fileName;
};

} // namespace zevrin
