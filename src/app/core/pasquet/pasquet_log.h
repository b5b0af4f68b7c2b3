#pragma once

#include <QLoggingCategory>

namespace zevrin {
// What the browser access skipped or failed at; never a token, a session id or a password.
Q_DECLARE_LOGGING_CATEGORY(lcPasquet)
} // namespace zevrin
