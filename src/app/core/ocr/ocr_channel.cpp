/*
 * Answers text-recognition calls by checking the arguments, running the recogniser on a thread
 * pool and turning its result into a reply or a channel error. Failures on the worker come back as
 * plain values, so the awaiting coroutine does the logging and throwing. The caller sees fixed
 * messages, while the detailed reason goes to the log.
 */
#include "core/ocr/ocr_channel.h"
#include "base/log_categories.h"

#include <QFuture>
#include <QtConcurrent>

#include <QCoroFuture>

namespace zevrin {

namespace {

struct Outcome
{
    bool ok = false;
    QString text;   // the reply when ok
    QString reason; // for the log otherwise
};

// Catches everything here, because QFuture would replace an exception not derived from QException
// with a generic one and its text would be lost.
Outcome recognizeOnWorker(const std::shared_ptr<const TextRecognizer> &recognizer, const OcrCall &call)
{
    try {
        return {true, recognizer->recognize(call.image, call.options), {}};
    } catch (const std::exception &error) {
        return {false, {}, QString::fromUtf8(error.what())};
    } catch (...) {
        return {false, {}, QStringLiteral("unknown error")};
    }
}

} // namespace

OcrChannel::OcrChannel(std::shared_ptr<const TextRecognizer> recognizer) : m_recognizer(std::move(recognizer)) {}

OcrCall OcrChannel::callOf(const QString &method, const QVariant &arguments)
{
    if (method != kMethod)
        throw MethodNotImplemented(method);
    // Only a real byte array counts: a list of numbers or a text is not an image.
    OcrCall call;
    if (arguments.typeId() == QMetaType::QByteArray)
        call.image = arguments.toByteArray();
    else if (arguments.metaType() == QMetaType::fromType<OcrCall>())
        call = arguments.value<OcrCall>();
    else
        throw MethodCallError(kBadImage, kBadImageMessage);
    if (call.image.isEmpty())
        throw MethodCallError(kBadImage, kBadImageMessage);
    return call;
}

QCoro::Task<QVariant> OcrChannel::handle(QString method, QVariant arguments) const
{
    // The call owns its copy of the bytes and of the recogniser, so it outlives this channel.
    const OcrCall call = callOf(method, arguments);
    const std::shared_ptr<const TextRecognizer> recognizer = m_recognizer;
    // Tested after callOf(), so a malformed call gets its own error even without a recogniser.
    if (!recognizer) {
        qCWarning(lcOcrChannel) << "no text recogniser is available";
        throw MethodCallError(kOcrFailed, kFailedMessage);
    }
    QFuture<Outcome> work;
    try {
        // QtConcurrent copies both arguments, so the worker does not depend on this coroutine's
        // locals. The try covers only the start of the work.
        work = QtConcurrent::run(recognizeOnWorker, recognizer, call);
    } catch (const std::exception &error) {
        qCWarning(lcOcrChannel) << "cannot start recognition:" << error.what();
        throw MethodCallError(kOcrFailed, kThrewMessage);
    }
    const Outcome outcome = co_await work;
    if (!outcome.ok) {
        qCWarning(lcOcrChannel) << "recognition failed:" << outcome.reason;
        throw MethodCallError(kOcrFailed, kFailedMessage);
    }
    co_return QVariant(outcome.text);
}

MethodChannelRegistry::Handler OcrChannel::handler() const
{
    // The handler owns a channel of its own that shares the recogniser, so it stays usable after
    // this object is destroyed.
    auto channel = std::make_shared<OcrChannel>(m_recognizer);
    return [channel](QString method, QVariant arguments) -> QCoro::Task<QVariant> {
        return channel->handle(std::move(method), std::move(arguments));
    };
}

} // namespace zevrin
