#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace zevrin {

// A folder the user chose: its path and the text shown for it (the path on the desktop).
struct UserFolder
{
    QString path;
    QString label;
};

// One file in a folder of backups.
struct UserFolderFile
{
    QString path; // full path
    QString name; // last path segment
    // "UserFolderFile(<name>)"
    [[nodiscard]] QString toString() const { return QStringLiteral("UserFolderFile(") + name + QLatin1Char(')'); }
    friend bool operator==(const UserFolderFile &, const UserFolderFile &) = default;
};

// A place to write backups to.
class UserFolderTarget
{
public:
    virtual ~UserFolderTarget() = default;
    // The plain files directly inside.
    [[nodiscard]] virtual QList<UserFolderFile> list() const = 0;
    // Stores one file, complete or not at all.
    virtual void write(const QString &name, QByteArrayView bytes) = 0;
    // Where a file of that name goes (made on demand).
    [[nodiscard]] virtual QString pathFor(const QString &name) = 0;
    virtual void remove(const UserFolderFile &file) = 0;
};

} // namespace zevrin
