#pragma once

#include "base/error.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace zevrin {

// Why one recognition gave no result: the image could not be decoded, no engine could be
// loaded, or the engine failed. The message is for the log only.
class RecognitionError : public Error
{
public:
    explicit RecognitionError(const QString &reason) : Error(reason) {}
};

// A recognition stopped because the user cancelled it.
class RecognitionCancelled final : public RecognitionError
{
public:
    RecognitionCancelled() : RecognitionError(QStringLiteral("cancelled")) {}
};

// The link between one running recognition and the screen that waits for it: the screen cancels
// through it, the recogniser reports how far it got. Shared by both and safe from any thread.
class RecognitionMonitor
{
public:
    // `onProgress` is called on the recogniser's worker thread with a percentage, each time it
    // grows; a screen hands it over to its own thread.
    explicit RecognitionMonitor(std::function<void(int percent)> onProgress = {}) : m_onProgress(std::move(onProgress))
    {}

    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

    // From the recogniser: `percent` of the page is read (0 to 100).
    void report(int percent)
    {
        percent = std::clamp(percent, 0, 100);
        if (m_percent.exchange(percent, std::memory_order_relaxed) != percent && m_onProgress)
            m_onProgress(percent);
    }
    [[nodiscard]] int percent() const { return m_percent.load(std::memory_order_relaxed); }

private:
    std::function<void(int)> m_onProgress;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_percent{-1};
};

// What a screen asks of one recognition beside the image.
struct RecognitionOptions
{
    // The interface language ("en", "ko", "ja", "vi"): text in its script is read along with Korean
    // and English. Empty: Korean and English.
    QString language;
    // Progress and cancellation; none when nobody waits for them.
    std::shared_ptr<RecognitionMonitor> monitor;
};

// Reads the text of one encoded image (PNG, JPEG). Called on a worker thread, possibly several
// times at once; an implementation shares nothing mutable between calls without a lock.
class TextRecognizer
{
public:
    virtual ~TextRecognizer() = default;
    // The recognised lines in reading order joined by "\n", without a line feed at the end; the
    // empty text when the image holds no text. Throws RecognitionCancelled when the monitor was
    // cancelled, RecognitionError otherwise.
    [[nodiscard]] virtual QString recognize(const QByteArray &encodedImage,
                                            const RecognitionOptions &options) const = 0;
};

} // namespace zevrin
