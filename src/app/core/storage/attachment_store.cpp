/*
 * Keeps each attachment as one encrypted file named after its id. Writing encrypts the bytes first
 * and then passes the envelope to writeFileAtomically(), under a temporary name in the same
 * folder. Loading and removing find their file through fileFor(), which refuses an unsafe id
 * before a path is built. Writers take the folder from folder(), which creates a custom folder
 * when it is missing; the other operations use existingFolder(), which does not.
 */
#include "core/storage/attachment_store.h"

#include "core/crypto/crypto_service.h"
#include "core/storage/app_paths.h"
#include "core/storage/file_error.h"
#include "core/storage/file_tree.h"
#include "data/models/uuid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zevrin {

namespace {

const QString kSuffix = QStringLiteral(".enc");
// Ends in kSuffix as well, so the one suffix test in pruneExcept() also finds left-over temporary
// files. An id "a.tmp" would have "a.tmp.enc" as its final file, the temporary file of id "a".
const QString kTempSuffix = QStringLiteral(".tmp.enc");

void removeFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.remove())
        throw FileError(QStringLiteral("Cannot delete"), path, file.errorString());
}

} // namespace

AttachmentStore::AttachmentStore(const CryptoService &crypto) : m_crypto(crypto), m_ops(FileSystemOps::real()) {}

AttachmentStore::AttachmentStore(const CryptoService &crypto, QString folder, FileSystemOps &ops)
    : m_crypto(crypto), m_folder(std::move(folder)), m_ops(ops)
{}

QString AttachmentStore::folder() const
{
    if (m_folder.isEmpty())
        return AppPaths::attachmentsDir();
    // An existing folder is used as it is; its permissions are not changed.
    if (!QFileInfo(m_folder).isDir())
        fileTree::makePrivatePath(m_folder);
    return m_folder;
}

QString AttachmentStore::existingFolder() const
{
    return m_folder.isEmpty() ? AppPaths::attachmentsDir() : m_folder;
}

QString AttachmentStore::fileFor(const QString &id) const
{
    AppPaths::checkAttachmentId(id);
    return existingFolder() + QLatin1Char('/') + id + kSuffix;
}

QString AttachmentStore::save(QByteArrayView bytes, const SecretKey &key) const
{
    const QString id = newUuid();
    writeEncrypted(id, bytes, key);
    return id;
}

void AttachmentStore::writeEncrypted(const QString &id, QByteArrayView bytes, const SecretKey &key) const
{
    AppPaths::checkAttachmentId(id);
    // Encrypting comes before folder(), so when it throws, no folder or file has been created yet.
    const QByteArray envelope = m_crypto.encrypt(bytes, key);
    const QString base = folder() + QLatin1Char('/') + id;
    writeFileAtomically(base + kTempSuffix, base + kSuffix, envelope, m_ops);
}

// A missing file gives nullopt, while one that exists but cannot be read throws, so the caller can
// tell a lost attachment from an unreadable one.
std::optional<QByteArray> AttachmentStore::load(const QString &id, const SecretKey &key) const
{
    const QString path = fileFor(id);
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read"), path, file.errorString());
    const QByteArray envelope = file.readAll();
    // readAll() returns whatever it got before an error; without this check a cut-off envelope
    // would go on to decrypt().
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read"), path, file.errorString());
    return m_crypto.decrypt(envelope, key);
}

void AttachmentStore::remove(const QString &id) const
{
    removeFile(fileFor(id));
}

// The folder itself goes too; the next write creates it again through folder().
void AttachmentStore::deleteAll() const
{
    fileTree::removeTree(existingFolder());
}

void AttachmentStore::pruneExcept(const QSet<QString> &keep) const
{
    const QString dir = existingFolder();
    if (!QFileInfo(dir).isDir())
        return;
    // Plain files only: a folder or a link that happens to end in ".enc" is nothing we wrote, and
    // failing on it would stop the prune half-way.
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : entries) {
        // `keep` holds bare ids, so the four characters of ".enc" are cut off before the lookup:
        // "a1.enc" is looked up as "a1".
        if (!name.endsWith(kSuffix))
            continue;
        // A left-over "<id>.tmp.enc" gives "<id>.tmp", which no vault refers to.
        if (!keep.contains(name.chopped(kSuffix.size())))
            removeFile(dir + QLatin1Char('/') + name);
    }
}

} // namespace zevrin
