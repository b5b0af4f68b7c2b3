#pragma once

#include <QtGlobal>

namespace zevrin {

// A pull source of bytes, for reading files piece by piece through decoding stages.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Up to `max` bytes into `buffer`; 0 only at the end. Throws on a read error.
    virtual qsizetype read(char *buffer, qsizetype max) = 0;
};

} // namespace zevrin
