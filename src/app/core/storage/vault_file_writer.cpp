#include "core/storage/vault_file_writer.h"

#include "core/crypto/crypto_service.h"
#include "core/crypto/gcm_stream_cipher.h"
#include "core/storage/file_error.h"
#include "data/models/vault.h"
#include "data/models/vault_json_writer.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zevrin {

namespace {

struct Piece
{
    QByteArray buffer;
    qsizetype length = 0;
};

// Thrown on the writing thread when the file side gave up: the document is not wanted any more.
struct Abandoned
{
};

// The pieces between the thread that makes the JSON and the one that encrypts and writes it. The
// buffers go round: empty ones to the maker, full ones to the writer, and back. Every buffer that
// is still here when the queue goes is cleared, since a full one holds part of the document.
class PieceQueue
{
public:
    PieceQueue(int count, qsizetype size)
    {
        for (int i = 0; i < count; ++i)
            m_empty.emplace_back(size, '\0');
    }
    ~PieceQueue()
    {
        for (QByteArray &buffer : m_empty)
            clear(buffer);
        for (Piece &piece : m_full)
            clear(piece.buffer);
    }
    PieceQueue(const PieceQueue &) = delete;
    PieceQueue &operator=(const PieceQueue &) = delete;

    // The maker's side.
    [[nodiscard]] QByteArray firstEmpty()
    {
        std::unique_lock lock(m_mutex);
        return takeEmpty(lock);
    }
    [[nodiscard]] QByteArray handOver(QByteArray buffer, qsizetype length)
    {
        std::unique_lock lock(m_mutex);
        m_full.push_back({std::move(buffer), length});
        m_changed.notify_all();
        return takeEmpty(lock);
    }
    void last(QByteArray buffer, qsizetype length)
    {
        const std::lock_guard lock(m_mutex);
        m_full.push_back({std::move(buffer), length});
        m_done = true;
        m_changed.notify_all();
    }
    void failed(std::exception_ptr error)
    {
        const std::lock_guard lock(m_mutex);
        m_error = std::move(error);
        m_done = true;
        m_changed.notify_all();
    }

    // The writer's side: the next full piece, or none after the last. Rethrows the maker's failure.
    [[nodiscard]] std::optional<Piece> next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_full.empty() || m_done; });
        if (m_error)
            std::rethrow_exception(m_error);
        if (m_full.empty())
            return std::nullopt;
        Piece piece = std::move(m_full.front());
        m_full.pop_front();
        return piece;
    }
    void giveBack(QByteArray buffer)
    {
        const std::lock_guard lock(m_mutex);
        m_empty.push_back(std::move(buffer));
        m_changed.notify_all();
    }
    // The writer gives up: the maker stops at its next piece.
    void abandon()
    {
        const std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_changed.notify_all();
    }

private:
    static void clear(QByteArray &buffer)
    {
        if (!buffer.isEmpty())
            OPENSSL_cleanse(buffer.data(), size_t(buffer.size()));
    }

    QByteArray takeEmpty(std::unique_lock<std::mutex> &lock)
    {
        m_changed.wait(lock, [this] { return !m_empty.empty() || m_abandoned; });
        if (m_abandoned)
            throw Abandoned{};
        QByteArray buffer = std::move(m_empty.back());
        m_empty.pop_back();
        return buffer;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<QByteArray> m_empty;
    std::deque<Piece> m_full;
    std::exception_ptr m_error;
    bool m_done = false;
    bool m_abandoned = false;
};

void check(const QString &path, const QString &reason)
{
    if (!reason.isEmpty())
        throw FileError(QStringLiteral("Cannot write"), path, reason);
}

} // namespace

void VaultFileWriter::write(FileSink &sink, const QString &path, const Vault &vault, const SecretKey &key,
                            QByteArrayView nonce, qsizetype pieceSize)
{
    GcmStreamCipher cipher = GcmStreamCipher::encryptor(key, nonce);
    PieceQueue queue(kPieces, std::max<qsizetype>(pieceSize, 64));
    std::thread maker([&queue, &vault] {
        try {
            auto [buffer, length] =
                writeVaultJson(vault, queue.firstEmpty(), [&queue](QByteArray full, qsizetype used) {
                    return queue.handOver(std::move(full), used);
                });
            queue.last(std::move(buffer), length);
        } catch (const Abandoned &) {
            // The file side failed and reports it; nothing more to make.
            queue.failed(nullptr);
        } catch (...) {
            queue.failed(std::current_exception());
        }
    });
    // However this thread leaves, the maker stops and is waited for before the queue goes.
    struct Join
    {
        PieceQueue &queue;
        std::thread &maker;
        ~Join()
        {
            queue.abandon();
            maker.join();
        }
    } join{queue, maker};

    // The tag is known only at the end; until then its place holds zeros.
    QByteArray head(CryptoService::kNonceSize + CryptoService::kTagSize, '\0');
    std::memcpy(head.data(), nonce.data(), size_t(CryptoService::kNonceSize));
    check(path, sink.append(head));
    while (std::optional<Piece> piece = queue.next()) {
        // A piece that fails half-way is cleared: it may still hold plaintext.
        struct Clear
        {
            QByteArray &buffer;
            ~Clear()
            {
                if (!buffer.isEmpty())
                    OPENSSL_cleanse(buffer.data(), size_t(buffer.size()));
            }
        } clear{piece->buffer};
        cipher.updateInPlace(piece->buffer.data(), piece->length);
        check(path, sink.append(QByteArrayView(piece->buffer.constData(), piece->length)));
        queue.giveBack(std::move(piece->buffer));
    }
    check(path, sink.overwrite(CryptoService::kNonceSize, cipher.finishEncryption()));
}

} // namespace zevrin
