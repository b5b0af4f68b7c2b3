/*
 * Streams a vault and its attachments into an encrypted backup and back, a chunk at a time.
 * Writing passes JSON text through the cipher and Base64 in PayloadWriter, which goes back at the
 * end to fill in the tag standing ahead of the ciphertext. Reading pulls through a chain of
 * sources: device, payload string, Base64, decryption, then a second JSON reader. readHeader() has
 * to come first: it gives the salt and parameters for deriving the key, and the offset where
 * readPayload() starts. Attachments reach the sink before the tag is checked, so they count only
 * once readPayload() has returned.
 */
#include "core/backup/backup_service.h"

#include "core/backup/backup_too_large_error.h"
#include "core/backup/base64_stream_decoder.h"
#include "core/backup/base64_stream_encoder.h"
#include "core/backup/byte_source.h"
#include "core/backup/invalid_backup_exception.h"
#include "core/backup/json_stream_reader.h"
#include "core/backup/json_syntax_error.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/crypto/gcm_stream_cipher.h"
#include "core/storage/app_paths.h"
#include "core/storage/atomic_file.h"
#include "core/storage/file_error.h"
#include "core/util/strict_base64.h"
#include "data/models/format_error.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

namespace zevrin {

namespace {

constexpr qsizetype kChunk = 256 * 1024;
// Limit for the raw text of "format", "kdf" and "salt", which are held whole in memory, unlike the
// payload.
constexpr qsizetype kSmallValue = 64 * 1024;
// nonce | tag | the first two ciphertext bytes: 30 bytes, exactly 40 Base64 characters, so the
// part of the payload that is known only at the end is rewritten in place.
constexpr qsizetype kHeadBytes = CryptoService::kEnvelopeOverhead + 2;
// 30 / 3 * 4 = 40. Only a multiple of 3 bytes encodes without padding, which lets the text behind
// the head be encoded on its own and simply follow it.
constexpr qsizetype kHeadChars = kHeadBytes / 3 * 4;

const QByteArray kFormat = QByteArrayLiteral("zevrin-backup");

// Turns a read error into FileError: a plain 0 would pass for the end of the file in the readers
// above.
class DeviceSource : public ByteSource
{
public:
    explicit DeviceSource(QIODevice &device) : m_device(device) {}
    qsizetype read(char *buffer, qsizetype max) override
    {
        const qint64 n = m_device.read(buffer, max);
        if (n < 0)
            throw FileError(QStringLiteral("Cannot read"), deviceName(), m_device.errorString());
        return qsizetype(n);
    }

private:
    // A file is named by its path in messages; another device, such as the QBuffer of restore(),
    // has none and is called "backup".
    QString deviceName() const
    {
        if (const auto *file = qobject_cast<const QFileDevice *>(&m_device))
            return file->fileName();
        return QStringLiteral("backup");
    }
    QIODevice &m_device;
};

// The unescaped content of the payload string, which the reader has begun.
class StringSource : public ByteSource
{
public:
    explicit StringSource(JsonStreamReader &reader) : m_reader(reader) {}
    qsizetype read(char *buffer, qsizetype max) override
    {
        // After its last part the string is behind the reader, so readStringPart() must not be
        // asked again, although drain() may still read here after the content has reached its end.
        if (m_done)
            return 0;
        try {
            const qsizetype n = m_reader.readStringPart(buffer, max);
            m_done = n == 0;
            return n;
        } catch (const JsonSyntaxError &) {
            // The error passes up through the reader of the decrypted content, where it looks like
            // a syntax error in that content. The flag lets readPayload() tell the two apart.
            m_broken = true;
            throw;
        }
    }
    // The file itself is not JSON (cut off inside the string, say), as opposed to the content.
    [[nodiscard]] bool broken() const { return m_broken; }

private:
    JsonStreamReader &m_reader;
    bool m_done = false;
    bool m_broken = false;
};

// Decodes a chunk into m_out and hands it out from m_pos on. A small request, such as the one for
// the envelope's nonce and tag, leaves the remainder for the next read.
class Base64Source : public ByteSource
{
public:
    explicit Base64Source(ByteSource &text) : m_text(text), m_chars(kChunk, Qt::Uninitialized) {}
    qsizetype read(char *buffer, qsizetype max) override
    {
        // Told again at every read once found, so the reading that follows a failed content
        // (to tell a wrong password) cannot pass over it.
        if (m_invalid)
            invalid();
        // A loop, as a chunk can decode to nothing: a single character carries 6 bits, less than a
        // byte. Returning 0 then would be taken for the end of the payload.
        while (m_pos == m_out.size()) {
            m_out.clear();
            m_pos = 0;
            const qsizetype n = m_text.read(m_chars.data(), m_chars.size());
            if (n == 0) {
                // Only at the end of the text can it be told whether the last group was complete.
                if (!m_decoder.finish())
                    invalid();
                return 0;
            }
            if (!m_decoder.feed(QByteArrayView(m_chars.data(), n), m_out))
                invalid();
        }
        const qsizetype n = std::min(max, m_out.size() - m_pos);
        std::memcpy(buffer, m_out.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }

private:
    [[noreturn]] void invalid()
    {
        m_invalid = true;
        throw FormatError("The backup payload is not valid Base64");
    }

    ByteSource &m_text;
    QByteArray m_chars;
    Base64StreamDecoder m_decoder;
    bool m_invalid = false;
    QByteArray m_out;
    qsizetype m_pos = 0;
};

// Decrypts on the way through. GCM ciphertext is as long as its plaintext, and the copy of n bytes
// rests on update() giving exactly n. What comes out is unauthenticated until finishDecryption()
// has accepted the tag.
class DecryptSource : public ByteSource
{
public:
    DecryptSource(ByteSource &ciphertext, GcmStreamCipher &cipher) : m_ciphertext(ciphertext), m_cipher(cipher) {}
    qsizetype read(char *buffer, qsizetype max) override
    {
        // Asks for no more than the caller's buffer can take, so everything decrypted fits and
        // nothing has to be kept for the next read.
        QByteArray in(std::min(max, kChunk), Qt::Uninitialized);
        const qsizetype n = m_ciphertext.read(in.data(), in.size());
        if (n == 0)
            return 0;
        m_out.clear();
        m_cipher.update(QByteArrayView(in.constData(), n), m_out);
        std::memcpy(buffer, m_out.constData(), size_t(n));
        return n;
    }

private:
    ByteSource &m_ciphertext;
    GcmStreamCipher &m_cipher;
    QByteArray m_out;
};

// A source may give less than asked for at any time; only 0 means the end. A result below `size`
// therefore says that the source ran out.
qsizetype readFully(ByteSource &source, char *buffer, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const qsizetype n = source.read(buffer + done, size - done);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

// Read for its effects: each read feeds the cipher ciphertext that the tag covers, and moves the
// outer reader on to the end of the payload string.
void drain(ByteSource &source)
{
    QByteArray scratch(kChunk, Qt::Uninitialized);
    while (source.read(scratch.data(), scratch.size()) > 0) {
    }
}

// The encrypted, Base64-encoded payload written to the device as the plaintext is fed in.
class PayloadWriter
{
public:
    PayloadWriter(QIODevice &device, const SecretKey &key, const QByteArray &nonce)
        : m_device(device), m_cipher(GcmStreamCipher::encryptor(key, nonce)), m_head(nonce)
    {
        // Zeros keep the tag's place until finish() knows it. The head now has 28 bytes and lacks
        // the first two of ciphertext.
        m_head.append(QByteArray(CryptoService::kTagSize, '\0'));
    }

    // The first two ciphertext bytes complete the head, the others go to the running encoder. The
    // first call from write() brings the 9 bytes of {"vault":, so 2 fill the head up to 30, 40
    // placeholder characters are written, and 7 bytes go on to the encoder.
    void plain(QByteArrayView bytes)
    {
        m_ciphertext.clear();
        m_cipher.update(bytes, m_ciphertext);
        QByteArrayView rest = m_ciphertext;
        if (m_head.size() < kHeadBytes) {
            const qsizetype take = std::min(rest.size(), kHeadBytes - m_head.size());
            m_head.append(rest.first(take));
            rest = rest.sliced(take);
            if (m_head.size() == kHeadBytes) {
                // Taken from the device, as the plain JSON header already stands before the
                // payload.
                m_headOffset = m_device.pos();
                // Which characters stand here does not matter, only that there are 40: finish()
                // overwrites them one for one and nothing behind them moves.
                put(QByteArray(kHeadChars, 'A'));
            }
        }
        m_text.clear();
        m_base64.feed(rest, m_text);
        put(m_text);
    }

    // To be called once, after the last plain(), because the tag depends on the whole ciphertext.
    void finish()
    {
        const QByteArray tag = m_cipher.finishEncryption();
        // Replaces 16 bytes by 16, so the size of the head still tells below whether the
        // placeholder was written.
        m_head.replace(CryptoService::kNonceSize, CryptoService::kTagSize, tag);
        if (m_head.size() < kHeadBytes) {
            // Less than two bytes of ciphertext: nothing was written yet.
            m_text.clear();
            m_base64.feed(m_head, m_text);
            m_base64.finish(m_text);
            put(m_text);
            return;
        }
        m_text.clear();
        m_base64.finish(m_text);
        put(m_text);
        const qint64 end = m_device.pos();
        if (!m_device.seek(m_headOffset))
            throw FileError(QStringLiteral("Cannot write"), QStringLiteral("backup"), m_device.errorString());
        put(m_head.toBase64());
        // Back to the end, so that the closing characters write() adds next do not land on the
        // ciphertext behind the head.
        if (!m_device.seek(end))
            throw FileError(QStringLiteral("Cannot write"), QStringLiteral("backup"), m_device.errorString());
    }

    // Writes bytes as they are, without encryption. A short write counts as a failure, since going
    // on would leave a gap in the file.
    void put(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return;
        if (m_device.write(bytes.data(), bytes.size()) != bytes.size())
            throw FileError(QStringLiteral("Cannot write"), QStringLiteral("backup"), m_device.errorString());
    }

private:
    QIODevice &m_device;
    GcmStreamCipher m_cipher;
    Base64StreamEncoder m_base64;
    QByteArray m_head;
    qint64 m_headOffset = 0;
    QByteArray m_ciphertext;
    QByteArray m_text;
};

// The result includes the surrounding quotes, with the content escaped.
std::string jsonString(const QString &text)
{
    return nlohmann::ordered_json(text.toStdString()).dump();
}

// An empty `raw` means that the value went over the limit given to readRaw(), not that the member
// is absent.
nlohmann::ordered_json parseSmall(const std::optional<QByteArray> &raw, const char *member)
{
    if (!raw)
        throw FormatError(std::string("Backup member \"") + member + "\" is too large");
    try {
        return nlohmann::ordered_json::parse(raw->begin(), raw->end());
    } catch (const nlohmann::ordered_json::exception &) {
        throw FormatError(std::string("Backup member \"") + member + "\" is malformed");
    }
}

// The encrypted object: its "attachments" go to the sink, the vault document is kept.
Vault readContent(JsonStreamReader &reader, AttachmentSink *sink)
{
    if (reader.peekKind() != JsonStreamReader::Kind::object)
        throw FormatError("The backup content is not a JSON object");
    // The members may come in any order, so attachments can go to the sink before the vault
    // document has been seen.
    reader.beginObject();
    std::optional<QByteArray> vaultDocument;
    QByteArray others;
    QByteArray key;
    QByteArray chars(kChunk, Qt::Uninitialized);
    QByteArray bytes;
    while (reader.nextMember(key)) {
        if (key == "attachments") {
            if (reader.peekKind() != JsonStreamReader::Kind::object)
                throw FormatError("Backup member \"attachments\" is not an object");
            reader.beginObject();
            QByteArray idBytes;
            while (reader.nextMember(idBytes, 1024)) {
                // The id is checked before the sink hears of it, since a sink may use it as a file
                // name.
                const QString id = QString::fromUtf8(idBytes);
                if (idBytes.size() > 1024 || !AppPaths::isSafeAttachmentId(id))
                    throw FormatError("A backup attachment id is not a plain file name");
                if (reader.peekKind() != JsonStreamReader::Kind::string)
                    throw FormatError("A backup attachment is not a string");
                reader.beginString();
                // One decoder for each attachment: every string is Base64 of its own, with its own
                // padding at the end.
                Base64StreamDecoder decoder;
                if (sink)
                    sink->begin(id);
                for (qsizetype n; (n = reader.readStringPart(chars.data(), chars.size())) > 0;) {
                    bytes.clear();
                    if (!decoder.feed(QByteArrayView(chars.constData(), n), bytes))
                        throw FormatError("A backup attachment is not valid Base64");
                    if (sink && !bytes.isEmpty())
                        sink->write(bytes);
                }
                if (!decoder.finish())
                    throw FormatError("A backup attachment is not valid Base64");
                if (sink)
                    sink->end();
            }
        } else if (key == "vault") {
            vaultDocument = reader.readRaw(BackupService::kMaxDocumentBytes);
            if (!vaultDocument)
                throw FormatError("The backed-up vault document is too large");
        } else {
            // Kept for a file whose encrypted object is the vault document itself.
            const auto raw = reader.readRaw(BackupService::kMaxDocumentBytes - others.size());
            if (!raw)
                throw FormatError("The backed-up vault document is too large");
            // Rebuilds the object's text member by member: {"a":1 becomes {"a":1,"b":2 and gets
            // its brace after the loop. The key has to be escaped again, as the reader gave it
            // unescaped.
            others.append(others.isEmpty() ? "{" : ",");
            others.append(nlohmann::ordered_json(key.toStdString()).dump());
            others.append(':');
            others.append(*raw);
        }
    }
    // Text behind the object fails here, before the vault document is parsed.
    reader.expectEnd();
    // Without a "vault" member the collected members are the document. With one, they are dropped.
    if (!vaultDocument)
        vaultDocument = others.isEmpty() ? QByteArrayLiteral("{}") : others + '}';
    return Vault::fromJsonBytes(*vaultDocument);
}

} // namespace

// Only a reference is kept: `crypto` must outlive the service, and the service must outlive a
// running exportBytes() or restore() task, which uses it again after the key derivation.
BackupService::BackupService(const CryptoService &crypto) : m_crypto(crypto) {}

// An id met again keeps its first place: memos with a, b and an archive entry with b, c give a, b,
// c. A repeated id would become a repeated member name in the backup.
QStringList BackupService::gatheringOrder(const Vault &vault)
{
    QStringList ids;
    QSet<QString> seen;
    auto add = [&](const QList<Attachment> &attachments) {
        for (const Attachment &attachment : attachments) {
            if (!seen.contains(attachment.id)) {
                seen.insert(attachment.id);
                ids.append(attachment.id);
            }
        }
    };
    for (const PasswordEntry &memo : vault.passwords)
        add(memo.attachments);
    for (const ArchiveEntry &entry : vault.archives)
        add(entry.attachments);
    return ids;
}

// Month, day, hour and minute take two digits each. There are no seconds, so two calls within the
// same minute suggest the same name.
QString BackupService::suggestedFileName(const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    return QStringLiteral("zevrin-backup-") + QString::number(local.date().year()) +
           local.toString(QStringLiteral("MMdd-HHmm")) + QStringLiteral(".zevrin");
}

void BackupService::write(QIODevice &device, const Vault &vault, const QStringList &ids, const AttachmentReader &reader,
                          const SecretKey &key, const QByteArray &salt, const Timestamp &createdAt) const
{
    // What a reader refuses is refused here, before the first byte: a backup that cannot be
    // restored is worse than none, as it passes for one.
    const QByteArray document = vault.toJsonBytes();
    if (document.size() > kMaxDocumentBytes)
        throw BackupTooLargeError(document.size(), kMaxDocumentBytes);
    // The file records the default parameters, whatever the caller did. `key` must have been
    // derived with these and with `salt`, or the password will not open the backup.
    const KdfParams params;
    // "format", "kdf" and "salt" stand before "payload" so that readHeader() can stop there. With
    // another order the payload would be read twice.
    std::string header = R"({"app":"zevrin","format":"zevrin-backup","version":2,"createdAt":)";
    header += jsonString(createdAt.toIsoString());
    header += R"(,"kdf":)" + params.toJson().dump();
    header += R"(,"salt":")" + salt.toBase64().toStdString() + R"(","payload":")";
    const QByteArray headerBytes = QByteArray::fromStdString(header);
    if (device.write(headerBytes) != headerBytes.size())
        throw FileError(QStringLiteral("Cannot write"), QStringLiteral("backup"), device.errorString());

    // A fresh nonce for each backup: GCM must not meet the same nonce twice under one key, and a
    // caller may pass the same key again.
    PayloadWriter payload(device, key, m_crypto.randomBytes(CryptoService::kNonceSize));
    payload.plain("{\"vault\":");
    payload.plain(document);
    payload.plain(",\"attachments\":{");
    bool first = true;
    QByteArray text;
    for (const QString &id : ids) {
        // The member is opened only at the first piece, so an attachment without a stored file
        // leaves neither a name nor a comma. If a is missing, the ids a, b give {"b":"…"}.
        bool started = false;
        // Attachments are Base64 inside the JSON and again as part of the payload, so 9 MB of them
        // take about 16 MB in the file.
        Base64StreamEncoder base64;
        auto open = [&] {
            const QByteArray name = QByteArray::fromStdString(jsonString(id));
            payload.plain(first ? "" : ",");
            payload.plain(name);
            payload.plain(":\"");
            first = false;
            started = true;
        };
        const bool found = reader(id, [&](QByteArrayView bytes) {
            if (!started)
                open();
            text.clear();
            base64.feed(bytes, text);
            payload.plain(text);
        });
        // Relies on a reader that returns false having emitted nothing; otherwise the string
        // opened above would stay unclosed.
        if (!found)
            continue;
        // A stored file of zero bytes emits nothing, yet it must come back on restore, so it is
        // written as an empty string.
        if (!started)
            open();
        text.clear();
        base64.finish(text);
        text.append('"');
        payload.plain(text);
    }
    payload.plain("}}");
    payload.finish();
    // Closes the payload string and the outer object in plain text, which is why it does not go
    // through plain().
    payload.put("\"}");
}

void BackupService::exportToFile(const QString &path, const Vault &vault, const QString &passphrase,
                                 const QStringList &ids, const AttachmentReader &reader,
                                 const Timestamp &createdAt) const
{
    const QByteArray salt = m_crypto.newSalt();
    // Has to use the same default parameters that write() records in the file.
    const SecretKey key = m_crypto.deriveKeyBlocking(KdfParams{}, passphrase, salt);
    exportToFile(path, vault, ids, reader, key, salt, createdAt, {});
}

void BackupService::exportToFile(const QString &path, const Vault &vault, const QStringList &ids,
                                 const AttachmentReader &reader, const SecretKey &key, const QByteArray &salt,
                                 const Timestamp &createdAt, const std::function<void(const QString &)> &check) const
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    // A hidden name that no listing of backups takes for one until the rename.
    QTemporaryFile temp(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX.part"));
    // Until it is open the file has no name, so the message gives the template.
    if (!temp.open())
        throw FileError(QStringLiteral("Cannot create"), temp.fileTemplate(), temp.errorString());
    write(temp, vault, ids, reader, key, salt, createdAt);
    // Hands Qt's buffer to the system; the sync after it brings the data to disk. Both come before
    // the rename, or a crash could leave the final name on incomplete content.
    if (!temp.flush())
        throw FileError(QStringLiteral("Cannot write"), temp.fileName(), temp.errorString());
    FileSystemOps &ops = FileSystemOps::real();
    if (const QString reason = ops.syncFile(temp.fileName()); !reason.isEmpty())
        throw FileError(QStringLiteral("Cannot flush"), temp.fileName(), reason);
    temp.close();
    // A file the user chose to replace stays until the new one has passed the check.
    if (check)
        check(temp.fileName());
    // Up to here any exception lets QTemporaryFile delete the temporary file, and the target is
    // untouched.
    if (const QString reason = ops.rename(temp.fileName(), target.absoluteFilePath()); !reason.isEmpty())
        throw FileError(QStringLiteral("Cannot rename"), temp.fileName(), reason);
    // The old name no longer belongs to this object, so its destructor must not remove it.
    temp.setAutoRemove(false);
    // Makes the rename itself last through a crash. If this throws, the new backup already stands
    // under the target name.
    if (const QString reason = ops.syncDirectory(folder); !reason.isEmpty())
        throw FileError(QStringLiteral("Cannot flush"), folder, reason);
}

// The arguments are taken by value so that they live in the coroutine while the key is being
// derived.
QCoro::Task<QByteArray> BackupService::exportBytes(Vault vault, QString passphrase, AttachmentList attachments) const
{
    const QByteArray salt = m_crypto.newSalt();
    const SecretKey key = co_await m_crypto.deriveKey(KdfParams{}, passphrase, salt);
    QStringList ids;
    for (const auto &[id, bytes] : attachments) {
        // For an id given twice, the reader below finds the first entry, so only its bytes are
        // written.
        if (!ids.contains(id))
            ids.append(id);
    }
    const AttachmentReader reader = [&attachments](const QString &id, const std::function<void(QByteArrayView)> &emit) {
        for (const auto &[candidate, bytes] : attachments) {
            if (candidate == id) {
                emit(bytes);
                return true;
            }
        }
        return false;
    };
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    write(buffer, vault, ids, reader, key, salt, Timestamp::now());
    buffer.close();
    co_return out;
}

BackupHeader BackupService::readHeader(QIODevice &device) const
{
    if (!device.seek(0))
        throw FileError(QStringLiteral("Cannot read"), QStringLiteral("backup"), device.errorString());
    DeviceSource source(device);
    JsonStreamReader reader(source);
    // The outer optional tells whether the member was there, the inner one whether it kept to
    // kSmallValue. Of repeated members the last one read counts.
    std::optional<std::optional<QByteArray>> format, kdf, salt;
    bool payloadSeen = false;
    bool payloadIsString = false;
    bool payloadValid = false;
    bool restUnread = false;
    qint64 payloadOffset = 0;
    try {
        if (reader.peekKind() != JsonStreamReader::Kind::object)
            throw InvalidBackupException(InvalidBackupException::kUnreadable);
        reader.beginObject();
        QByteArray key;
        QByteArray chars(kChunk, Qt::Uninitialized);
        QByteArray scratch;
        while (reader.nextMember(key)) {
            if (key == "format") {
                format = reader.readRaw(kSmallValue);
            } else if (key == "kdf") {
                kdf = reader.readRaw(kSmallValue);
            } else if (key == "salt") {
                salt = reader.readRaw(kSmallValue);
            } else if (key == "payload") {
                payloadSeen = true;
                payloadIsString = reader.peekKind() == JsonStreamReader::Kind::string;
                if (!payloadIsString) {
                    reader.skipValue();
                    continue;
                }
                // readPayload() starts a new reader here with beginString(), so the offset is
                // taken before the string is begun. It counts from the start of the device, hence
                // the seek to 0 above.
                payloadOffset = reader.offset();
                if (format && kdf && salt) {
                    // All the key needs came first, as a backup is written: the payload and what
                    // follows are read once, by readPayload(), rather than a second time here.
                    restUnread = true;
                    break;
                }
                reader.beginString();
                Base64StreamDecoder decoder;
                for (qsizetype n; (n = reader.readStringPart(chars.data(), chars.size())) > 0;) {
                    scratch.clear();
                    (void)decoder.feed(QByteArrayView(chars.constData(), n), scratch);
                }
                payloadValid = decoder.finish();
            } else {
                reader.skipValue();
            }
        }
        // After an early stop the object is still open, and readPayload() makes this check
        // instead.
        if (!restUnread)
            reader.expectEnd();
    } catch (const JsonSyntaxError &) {
        throw InvalidBackupException(InvalidBackupException::kUnreadable);
    }

    // Tested before the other members, so that some other program's JSON is told as foreign and
    // not as a backup lacking "kdf".
    if (!format || !*format || parseSmall(*format, "format") != nlohmann::ordered_json(kFormat.toStdString()))
        throw InvalidBackupException(InvalidBackupException::kForeign);
    if (!kdf)
        throw FormatError("The backup lacks \"kdf\"");
    BackupHeader header;
    header.kdf = KdfParams::fromJson(parseSmall(*kdf, "kdf"));
    if (!salt)
        throw FormatError("The backup lacks \"salt\"");
    const auto saltJson = parseSmall(*salt, "salt");
    if (!saltJson.is_string())
        throw FormatError("Backup member \"salt\" is not a string");
    const std::string saltText = saltJson.get<std::string>();
    const auto saltBytes = decodeStrictBase64(QByteArrayView(saltText.data(), qsizetype(saltText.size())));
    if (!saltBytes)
        throw FormatError("Backup member \"salt\" is not valid Base64");
    header.salt = *saltBytes;
    if (!payloadSeen)
        throw FormatError("The backup lacks \"payload\"");
    if (!payloadIsString)
        throw FormatError("Backup member \"payload\" is not a string");
    // After an early stop nothing is known of the payload yet, and Base64Source judges it later.
    if (!payloadValid && !restUnread)
        throw FormatError("The backup payload is not valid Base64");
    header.payloadOffset = payloadOffset;
    header.restUnread = restUnread;
    return header;
}

// Failures are ranked: a file that is not whole JSON comes first, then a short envelope, then the
// tag, and last an error in the content. The content error is therefore held back in `failure`
// until the tag has verified.
Vault BackupService::readPayload(QIODevice &device, const BackupHeader &header, const SecretKey &key,
                                 AttachmentSink *sink) const
{
    if (!device.seek(header.payloadOffset))
        throw FileError(QStringLiteral("Cannot read"), QStringLiteral("backup"), device.errorString());
    DeviceSource file(device);
    JsonStreamReader outer(file);
    std::optional<Vault> vault;
    std::exception_ptr failure;
    bool complete = false;
    bool verified = false;
    try {
        outer.beginString();
        StringSource text(outer);
        Base64Source envelope(text);
        QByteArray head(CryptoService::kEnvelopeOverhead, Qt::Uninitialized);
        // Nonce and tag take 28 bytes. If fewer come, the payload string has been read to its end,
        // so the check of the following members works in that case too.
        complete = readFully(envelope, head.data(), head.size()) == head.size();
        if (complete) {
            GcmStreamCipher cipher = GcmStreamCipher::decryptor(key, head.first(CryptoService::kNonceSize),
                                                                head.sliced(CryptoService::kNonceSize));
            DecryptSource plaintext(envelope, cipher);
            JsonStreamReader inner(plaintext);
            try {
                vault = readContent(inner, sink);
            } catch (const JsonSyntaxError &error) {
                // Broken JSON of the file itself goes to the outer handler. Otherwise the
                // decrypted text is at fault, as is usual with a wrong password, and the tag
                // decides what is reported.
                if (text.broken())
                    throw;
                failure = std::make_exception_ptr(
                    FormatError(std::string("The backup content is not JSON: ") + error.what()));
            } catch (const std::exception &) {
                // A standard exception thrown by the sink is held back here as well.
                failure = std::current_exception();
            }
            // The tag covers every byte: the rest is decrypted even when the content already failed,
            // so a wrong password is told as such.
            drain(plaintext);
            verified = cipher.finishDecryption();
        }
        // What follows the payload in the file, when the header did not read it: a file that is
        // not a whole backup is told as unreadable, before its tag.
        if (header.restUnread) {
            // This reader began in the middle of the file and has to be told that it stands inside
            // an object, just behind a member's value.
            outer.resumeObject();
            QByteArray member;
            while (outer.nextMember(member)) {
                // readHeader() stopped after seeing all four, so any of them here is a repeat.
                if (member == "format" || member == "kdf" || member == "salt" || member == "payload")
                    throw InvalidBackupException(InvalidBackupException::kUnreadable);
                outer.skipValue();
            }
            outer.expectEnd();
        }
    } catch (const JsonSyntaxError &) {
        // The file is not JSON, or changed since its header was read.
        throw InvalidBackupException(InvalidBackupException::kUnreadable);
    }
    if (!complete)
        throw DecryptionException(QStringLiteral("Ciphertext too short"));
    if (!verified)
        throw DecryptionException(QStringLiteral("Wrong password or corrupted data"));
    if (failure)
        std::rethrow_exception(failure);
    // Filled at this point: with a complete head, readContent() either gave a vault or left a
    // failure, which was thrown above.
    return std::move(*vault);
}

QCoro::Task<RestoreResult> BackupService::restore(QByteArray bytes, QString password) const
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Read before the costly key derivation, so that a foreign file is refused at once.
    const BackupHeader header = readHeader(buffer);
    const SecretKey key = co_await m_crypto.deriveKey(header.kdf, password, header.salt);

    // Gathers attachments in file order. An id that begins again drops its earlier bytes but keeps
    // its place in the list.
    class Collector : public AttachmentSink
    {
    public:
        void begin(const QString &id) override
        {
            for (qsizetype i = 0; i < result.size(); ++i) {
                if (result[i].first == id) {
                    current = i;
                    result[i].second.clear();
                    return;
                }
            }
            result.append({id, QByteArray()});
            current = result.size() - 1;
        }
        void write(QByteArrayView bytes) override { result[current].second.append(bytes); }
        void end() override {}
        AttachmentList result;
        qsizetype current = -1;
    } collector;

    RestoreResult result;
    result.vault = readPayload(buffer, header, key, &collector);
    // Reached only when readPayload() has returned, so nothing collected from a payload with a
    // failed tag gets out.
    result.attachments = std::move(collector.result);
    co_return result;
}

} // namespace zevrin
