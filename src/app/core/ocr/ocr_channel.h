#pragma once

#include "core/ocr/text_recognizer.h"
#include "ports/method_channel_registry.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <memory>

namespace zevrin {

// A "recognize" call made inside this program: the image together with what the screen adds to
// it (the interface language, progress and cancellation). The byte array alone stays the
// channel's plain form and means the same call without options.
struct OcrCall
{
    QByteArray image;
    RecognitionOptions options;
};

// The host's side of the text-recognition channel: checks a call, runs the recogniser on a
// worker thread and answers with the text or an error reply. The UI thread never waits for
// the recogniser, and every call has its own state, so several may be in flight at once.
class OcrChannel
{
public:
    static inline const QString kMethod = QStringLiteral("recognize");
    static inline const QString kBadImage = QStringLiteral("bad_image");
    static inline const QString kBadImageMessage = QStringLiteral("empty image bytes");
    static inline const QString kOcrFailed = QStringLiteral("ocr_failed");
    static inline const QString kThrewMessage = QStringLiteral("recognition threw");
    static inline const QString kFailedMessage = QStringLiteral("recognition failed");

    // Without a recogniser every well-formed call is answered "ocr_failed": an empty text would
    // tell the user that the image holds no text.
    explicit OcrChannel(std::shared_ptr<const TextRecognizer> recognizer);

    // The image and options of a call. Throws MethodNotImplemented for any method but "recognize"
    // (compared exactly) and MethodCallError "bad_image" when the argument is missing, is neither
    // a byte array nor an OcrCall, or holds no bytes.
    [[nodiscard]] static OcrCall callOf(const QString &method, const QVariant &arguments);

    // Answers one call: the recognised text, or throws as imageOf does, or MethodCallError
    // "ocr_failed" when recognition could not start or ended without a result.
    [[nodiscard]] QCoro::Task<QVariant> handle(QString method, QVariant arguments) const;

    // The handler to register under the channel's name; it keeps the recogniser alive.
    [[nodiscard]] MethodChannelRegistry::Handler handler() const;

private:
    std::shared_ptr<const TextRecognizer> m_recognizer;
};

} // namespace zevrin

Q_DECLARE_METATYPE(zevrin::OcrCall)
