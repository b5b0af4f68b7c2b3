// Feeds arbitrary method calls to the text-recognition channel's argument handling. The input is
// read as: one byte choosing the argument's form, one byte giving the length of the method name,
// the method name, then the payload. Whatever arrives, the only ways out are the image bytes of
// a well-formed call, MethodNotImplemented, or MethodCallError "bad_image"; anything else (another
// exception, a crash, a read past the input) is a bug.
#include "core/ocr/ocr_channel.h"

#include <QVariantList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t form = data[0];
    const size_t nameLength = std::min<size_t>(data[1], size - 2);
    const QString method = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(nameLength));
    const QByteArray payload(reinterpret_cast<const char *>(data + 2 + nameLength), qsizetype(size - 2 - nameLength));

    QVariant argument;
    switch (form % 5) {
    case 0:
        argument = QVariant(payload);
        break;
    case 1: {
        QVariantList numbers;
        for (const char c : payload)
            numbers.append(int(uint8_t(c)));
        argument = numbers;
        break;
    }
    case 2:
        argument = QVariant(QString::fromUtf8(payload));
        break;
    case 3:
        argument = QVariant(payload.size());
        break;
    default:
        break; // no argument
    }

    try {
        const QByteArray image = zevrin::OcrChannel::callOf(method, argument).image;
        if (method != zevrin::OcrChannel::kMethod || image.isEmpty() || image != payload || form % 5 != 0)
            std::abort();
    } catch (const zevrin::MethodNotImplemented &) {
        if (method == zevrin::OcrChannel::kMethod)
            std::abort();
    } catch (const zevrin::MethodCallError &error) {
        if (error.code() != zevrin::OcrChannel::kBadImage || error.message() != zevrin::OcrChannel::kBadImageMessage)
            std::abort();
    }
    return 0;
}
