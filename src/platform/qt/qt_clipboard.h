#pragma once

#include "ports/clipboard.h"

class QClipboard;
class QMimeData;

namespace zevrin {

// The desktop clipboard through Qt. Secrets carry the markers by which clipboard managers and
// clipboard histories know to leave them out.
class QtClipboard final : public Clipboard
{
public:
    // The application's clipboard unless another is given.
    explicit QtClipboard(QClipboard *clipboard = nullptr);

    void setSecretText(const QString &text) override;
    [[nodiscard]] QString text() const override;

    // The clipboard content for a secret; the caller owns it.
    [[nodiscard]] static QMimeData *secretMimeData(const QString &text);

private:
    QClipboard *m_clipboard;
};

} // namespace zevrin
