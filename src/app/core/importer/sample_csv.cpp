#include "core/importer/sample_csv.h"

#include <QString>

namespace zevrin {

QByteArray SampleCsv::bytes()
{
    // The mark makes spreadsheet programs open the Korean header as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") +
           QStringLiteral("제목,내용,비밀번호,날짜(월/일),연도,생일/반복/만기,양력/음력\n"
                          "title,contents,qx5830,7/17,2002,birthday,lunar\n")
               .toUtf8();
}

} // namespace zevrin
