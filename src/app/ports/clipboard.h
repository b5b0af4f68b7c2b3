#pragma once

#include <QString>

namespace zevrin {

// The system clipboard, as far as the vault uses it. Either call may throw when the platform
// refuses; callers that must not fail catch that.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // Puts a secret on the clipboard, marked so that clipboard managers and histories skip it.
    virtual void setSecretText(const QString &text) = 0;
    // The clipboard's current plain text (empty when it holds none).
    [[nodiscard]] virtual QString text() const = 0;
};

} // namespace zevrin
