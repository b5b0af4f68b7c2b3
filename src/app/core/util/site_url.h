#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace zevrin {

// The web address a memo's site text opens: a bare host name (with or without a port) gets
// "https://" in front; only http and https addresses with a host are ever given, so a stored
// "javascript:", "file:" or "mailto:" text never reaches the browser.
[[nodiscard]] std::optional<QUrl> normalizeSiteUrl(const QString &text);

} // namespace zevrin
