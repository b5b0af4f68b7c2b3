#pragma once

#include <QByteArrayView>
#include <QString>

namespace zevrin {

// Receives the attachments of a backup as they are read, each as begin, its bytes in pieces, end.
// The bytes are not authentic until the whole backup has been read without error.
class AttachmentSink
{
public:
    virtual ~AttachmentSink() = default;
    virtual void begin(const QString &id) = 0;
    virtual void write(QByteArrayView bytes) = 0;
    virtual void end() = 0;
};

} // namespace zevrin
