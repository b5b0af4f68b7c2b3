#pragma once

#include <QByteArray>

namespace zevrin {

// The sample import file "zevrin-sample.csv": a UTF-8 byte-order mark, the header row and one row.
class SampleCsv
{
public:
    [[nodiscard]] static QByteArray bytes();
};

} // namespace zevrin
