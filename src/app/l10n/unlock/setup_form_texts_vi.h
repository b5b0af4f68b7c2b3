/*
 * Vietnamese wording for the set-up form, giving the same two explanations as the other languages
 * through the shared SetupFormTexts interface.
 */
#pragma once

#include "l10n/unlock/setup_form_texts.h"

namespace zevrin {

class SetupFormTextsVi : public SetupFormTexts
{
public:
    QString passwordCharsNotAllowed() const override
    {
        // Says "letters without diacritics" where the English text says "English letters", because
        // a Vietnamese user would otherwise take accented letters to be allowed.
        return QStringLiteral("Mật khẩu chỉ được dùng chữ không dấu, chữ số và ký tự đặc biệt !@#$%^&*(). Hãy xóa các "
                              "ký tự khác, như dấu cách hoặc dấu gạch ngang (-).");
    }
    QString restoreLeavesOut() const override
    {
        return QStringLiteral("Bản sao lưu không khôi phục gợi ý mật khẩu, sao lưu tự động, sao lưu đám mây hay cài "
                              "đặt truy cập từ trình duyệt: hãy thiết lập lại sau đó.");
    }
};

} // namespace zevrin
