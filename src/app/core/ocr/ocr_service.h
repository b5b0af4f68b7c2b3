#pragma once

#include "core/ocr/text_recognizer.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

namespace zevrin {

class MethodChannelRegistry;

// Text recognition as the screens see it.
class OcrService
{
public:
    virtual ~OcrService() = default;
    // The recognised text of an encoded image. Throws when recognition is not possible, failed,
    // or was cancelled through the options' monitor.
    [[nodiscard]] virtual QCoro::Task<QString> recognize(QByteArray imageBytes, RecognitionOptions options) = 0;
};

// Asks the host over the "zevrin/ocr" channel. A null reply counts as the empty text; an error
// reply or a missing handler makes the call throw (MethodCallError, MethodNotImplemented).
class ChannelOcrService final : public OcrService
{
public:
    explicit ChannelOcrService(const MethodChannelRegistry &channels) : m_channels(channels) {}
    [[nodiscard]] QCoro::Task<QString> recognize(QByteArray imageBytes, RecognitionOptions options) override;

private:
    const MethodChannelRegistry &m_channels;
};

// Appends recognised text to an entry's text: the recognised text trimmed, after the existing
// text without its trailing white space and one line feed. A recognised text of white space
// only leaves the existing text as it is.
[[nodiscard]] QString mergeOcrText(const QString &existing, const QString &recognized);

} // namespace zevrin
