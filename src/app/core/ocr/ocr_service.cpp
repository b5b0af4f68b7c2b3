/*
 * Sends an image through the registered channel handler and awaits the text; a separate helper
 * appends such text to existing text.
 */
#include "core/ocr/ocr_service.h"

#include "core/ocr/ocr_channel.h"
#include "ports/method_channel_registry.h"

namespace zevrin {

QCoro::Task<QString> ChannelOcrService::recognize(QByteArray imageBytes, RecognitionOptions options)
{
    // Looked up on each call, so a handler need not be registered before this service is created.
    const MethodChannelRegistry::Handler handler = m_channels.handler(ocrChannelName);
    if (!handler)
        throw MethodNotImplemented(OcrChannel::kMethod);
    QCoro::Task<QVariant> call =
        handler(OcrChannel::kMethod,
                QVariant::fromValue(OcrCall{.image = std::move(imageBytes), .options = std::move(options)}));
    const QVariant reply = co_await std::move(call);
    co_return reply.isNull() ? QString() : reply.toString();
}

// Blank recognised text leaves the existing text untouched, trailing spaces included. Otherwise
// "Note \n\n" and " abc\n" give "Note\nabc".
QString mergeOcrText(const QString &existing, const QString &recognized)
{
    const QString text = recognized.trimmed();
    if (text.isEmpty())
        return existing;
    qsizetype end = existing.size();
    while (end > 0 && existing.at(end - 1).isSpace())
        --end;
    if (end == 0)
        return text;
    return existing.left(end) + QLatin1Char('\n') + text;
}

} // namespace zevrin
