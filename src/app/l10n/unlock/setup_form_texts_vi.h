#pragma once

#include "l10n/unlock/setup_form_texts.h"

namespace zevrin {

class SetupFormTextsVi : public SetupFormTexts
{
public:
    QString passwordCharsNotAllowed() const override
    {
        return QStringLiteral("Mật khẩu chỉ được dùng chữ không dấu, chữ số và ký tự đặc biệt !@#$%^&*(). Hãy xóa các "
                              "ký tự khác, như dấu cách hoặc dấu gạch ngang (-).");
    }
};

} // namespace zevrin
