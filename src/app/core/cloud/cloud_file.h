#pragma once

#include <QDateTime>
#include <QString>

namespace zevrin {

// One stored backup as the cloud storage lists it.
struct CloudFile
{
    QString id;   // the storage's own id of the file
    QString name; // e.g. "zevrin-backup-20261215-143000.zevrin"
    // As the service reports it (UTC). Show localModifiedTime(), never this, to the user.
    QDateTime modifiedTime;

    [[nodiscard]] QDateTime localModifiedTime() const { return modifiedTime.toLocalTime(); }

    friend bool operator==(const CloudFile &, const CloudFile &) = default;
};

} // namespace zevrin
