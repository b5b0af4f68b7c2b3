#include "core/backup/staged_attachment_writer.h"

#include "base/log_categories.h"
#include "core/backup/attachment_file_reader.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/gcm_stream_cipher.h"
#include "core/storage/app_paths.h"
#include "core/storage/file_error.h"
#include "core/storage/file_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace zevrin {

StagedAttachmentWriter::StagedAttachmentWriter(const CryptoService &crypto, QString folder, SecretKey key,
                                               FileSystemOps &ops)
    : m_crypto(crypto), m_folder(std::move(folder)), m_key(std::move(key)), m_ops(ops)
{}

StagedAttachmentWriter::~StagedAttachmentWriter() = default;

QString StagedAttachmentWriter::stagedPath(const QString &id) const
{
    return m_folder + QLatin1Char('/') + id + QStringLiteral(".tmp.enc");
}

void StagedAttachmentWriter::begin(const QString &id)
{
    AppPaths::checkAttachmentId(id);
    if (!m_folderChecked) {
        if (!QFileInfo(m_folder).isDir()) {
            fileTree::makePrivatePath(m_folder);
            m_madeFolder = true;
        }
        m_folderChecked = true;
    }
    m_current = id;
    m_matched = 0;
    m_stored.reset();
    // (An id that comes twice is written again: the last one counts.)
    if (!m_known.contains(id))
        m_stored = storedBytes(id);
    if (!m_stored)
        openStaged();
}

std::optional<QByteArray> StagedAttachmentWriter::storedBytes(const QString &id) const
{
    const QString path = m_folder + QLatin1Char('/') + id + QStringLiteral(".enc");
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kComparedBytes + CryptoService::kEnvelopeOverhead)
        return std::nullopt;
    QByteArray bytes;
    try {
        if (!AttachmentFileReader::read(path, m_key, [&bytes](QByteArrayView piece) { bytes.append(piece); }))
            return std::nullopt;
    } catch (const std::exception &error) {
        // Damaged, or under another key: the backup's bytes take its place.
        qCInfo(lcRestore) << "A stored attachment is written again from the backup:" << id << error.what();
        return std::nullopt;
    }
    return bytes;
}

void StagedAttachmentWriter::openStaged()
{
    const QString path = stagedPath(m_current);
    // Made afresh, for the user alone like every file of the data folder: a file left by an
    // interrupted restore would keep whatever mode it had.
    if (!QFile::remove(path) && QFileInfo::exists(path))
        throw FileError(QStringLiteral("Cannot delete"), path, QStringLiteral("a staged file is in the way"));
    if (!m_known.contains(m_current)) {
        m_known.insert(m_current);
        m_ids.append(m_current);
    }
    m_flushed = false;
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw FileError(QStringLiteral("Cannot create"), path, m_file->errorString());
    const QByteArray nonce = m_crypto.randomBytes(CryptoService::kNonceSize);
    m_cipher = std::make_unique<GcmStreamCipher>(GcmStreamCipher::encryptor(m_key, nonce));
    // The tag is known at the end; its place is filled then.
    QByteArray head = nonce;
    head.append(QByteArray(CryptoService::kTagSize, '\0'));
    if (m_file->write(head) != head.size())
        throw FileError(QStringLiteral("Cannot write"), path, m_file->errorString());
}

void StagedAttachmentWriter::stopComparing()
{
    const QByteArray same = m_stored->first(m_matched);
    m_stored.reset();
    openStaged();
    if (!same.isEmpty())
        writeStaged(same);
}

void StagedAttachmentWriter::writeStaged(QByteArrayView bytes)
{
    m_out.clear();
    m_cipher->update(bytes, m_out);
    if (m_file->write(m_out) != m_out.size())
        throw FileError(QStringLiteral("Cannot write"), m_file->fileName(), m_file->errorString());
}

void StagedAttachmentWriter::write(QByteArrayView bytes)
{
    // An empty piece (an empty attachment's) may come without any memory behind it.
    if (bytes.isEmpty())
        return;
    if (m_stored) {
        if (m_matched + bytes.size() <= m_stored->size() &&
            std::memcmp(m_stored->constData() + m_matched, bytes.data(), size_t(bytes.size())) == 0) {
            m_matched += bytes.size();
            return;
        }
        stopComparing();
    }
    writeStaged(bytes);
}

void StagedAttachmentWriter::end()
{
    if (m_stored) {
        if (m_matched == m_stored->size()) {
            // The stored file already holds these bytes: it stays, and nothing is renamed over it.
            m_stored.reset();
            return;
        }
        stopComparing();
    }
    const QByteArray tag = m_cipher->finishEncryption();
    if (!m_file->seek(CryptoService::kNonceSize) || m_file->write(tag) != tag.size() || !m_file->flush())
        throw FileError(QStringLiteral("Cannot write"), m_file->fileName(), m_file->errorString());
    m_file->close();
    m_file.reset();
    m_cipher.reset();
}

void StagedAttachmentWriter::flush()
{
    QStringList paths;
    paths.reserve(m_ids.size());
    for (const QString &id : std::as_const(m_ids))
        paths.append(stagedPath(id));
    if (const QString reason = m_ops.syncFiles(m_folder, paths); !reason.isEmpty())
        throw FileError(QStringLiteral("Cannot flush"), m_folder, reason);
    m_flushed = true;
}

void StagedAttachmentWriter::commit(const std::function<void(const QString &id)> &afterEach)
{
    // A backup without attachments never made the folder.
    if (m_ids.isEmpty())
        return;
    // No name may point at a file whose bytes could still be lost.
    if (!m_flushed)
        flush();
    for (const QString &id : std::as_const(m_ids)) {
        const QString target = m_folder + QLatin1Char('/') + id + QStringLiteral(".enc");
        if (const QString reason = m_ops.rename(stagedPath(id), target); !reason.isEmpty())
            throw FileError(QStringLiteral("Cannot rename"), stagedPath(id), reason);
        if (afterEach)
            afterEach(id);
    }
    if (const QString reason = m_ops.syncDirectory(m_folder); !reason.isEmpty())
        throw FileError(QStringLiteral("Cannot flush"), m_folder, reason);
    m_ids.clear();
    m_known.clear();
}

void StagedAttachmentWriter::discard()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    m_cipher.reset();
    m_stored.reset();
    for (const QString &id : std::as_const(m_ids)) {
        if (!QFile::remove(stagedPath(id)) && QFileInfo::exists(stagedPath(id)))
            qCWarning(lcRestore) << "A staged attachment could not be removed; the next restore prunes it:" << id;
    }
    m_ids.clear();
    m_known.clear();
    // A restore that fails leaves the data folder as it found it; only an empty folder goes.
    if (m_madeFolder && QDir().rmdir(m_folder))
        m_folderChecked = m_madeFolder = false;
}

} // namespace zevrin
