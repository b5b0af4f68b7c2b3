#pragma once

#include "data/models/password_entry.h"

#include <QString>

#include <optional>

namespace zevrin::testing {

// A memo with a fixed id, an ordinary note and password, and the given event date.
inline PasswordEntry memo(const QString &id, const QString &title, std::optional<EventDate> date)
{
    PasswordEntry m =
        PasswordEntry::create(title, QStringLiteral("note of ") + title, QStringLiteral("pw"), Timestamp::now());
    m.id = id;
    m.eventDate = std::move(date);
    return m;
}

} // namespace zevrin::testing
