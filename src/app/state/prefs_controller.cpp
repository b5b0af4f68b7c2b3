/*
 * Keeps an in-memory copy of the preferences in step with the store behind m_store. load() fills
 * the copy from the store; after that the getters answer from memory, and a setter updates memory,
 * emits changed() and then writes its one key. Because the write comes last, slots connected
 * directly already read the new value, and a write that throws still leaves that value in memory.
 * The lunar calendar kind is also copied into LunarUtil, which holds its own setting outside this
 * object.
 */
#include "state/prefs_controller.h"

#include "ports/preferences_store.h"

namespace zevrin {

PrefsController::PrefsController(PreferencesStore &store, QObject *parent) : QObject(parent), m_store(store) {}

EntrySort PrefsController::sortFromPosition(qint64 position)
{
    // Checked on the 64-bit value before the cast, so a huge stored number cannot wrap into the
    // valid range: 4294967297 would become 1 as a 32-bit int.
    if (position < 0 || position > 3)
        return EntrySort::updatedDesc;
    return entrySortFromIndex(static_cast<int>(position));
}

QString PrefsController::lunarCalendarKindName(LunarCalendarKind kind)
{
    switch (kind) {
    case LunarCalendarKind::korean:
        return QStringLiteral("korean");
    case LunarCalendarKind::vietnamese:
        return QStringLiteral("vietnamese");
    // Leaves the switch for the shared return below, so a value outside the enumerators gets a
    // name too.
    case LunarCalendarKind::chinese:
        break;
    }
    return QStringLiteral("chinese");
}

LunarCalendarKind PrefsController::lunarCalendarKindFromName(const QString &name)
{
    // The comparison is exact and case-sensitive: "Korean" falls through to chinese, as does the
    // empty text load() passes when nothing is stored.
    if (name == QLatin1String("korean"))
        return LunarCalendarKind::korean;
    if (name == QLatin1String("vietnamese"))
        return LunarCalendarKind::vietnamese;
    return LunarCalendarKind::chinese;
}

void PrefsController::load()
{
    // Read everything first, so a failing store leaves all starting values rather than a mix.
    const bool hideGuide = m_store.getBool(kHideGuide).value_or(false);
    // The fallback repeats the member's starting value in the header, as the boolean ones do.
    // Change both together, or an unset preference would differ before and after load().
    const qint64 autoLock = m_store.getInt(kAutoLockMinutes).value_or(5);
    const EntrySort memoSort = sortFromPosition(m_store.getInt(kMemoSort).value_or(0));
    const bool memoGrid = m_store.getBool(kMemoGrid).value_or(false);
    const EntrySort archiveSort = sortFromPosition(m_store.getInt(kArchiveSort).value_or(0));
    const bool archiveGrid = m_store.getBool(kArchiveGrid).value_or(true);
    const bool lunar = m_store.getBool(kLunarCalendar).value_or(true);
    const bool pasquet = m_store.getBool(kPasquetAutoStart).value_or(false);
    const LunarCalendarKind lunarKind =
        lunarCalendarKindFromName(m_store.getString(kLunarCalendarKind).value_or(QString()));

    m_hideGuide = hideGuide;
    m_autoLockMinutes = static_cast<int>(autoLock);
    m_memoSort = memoSort;
    m_memoGrid = memoGrid;
    m_archiveSort = archiveSort;
    m_archiveGrid = archiveGrid;
    m_lunarCalendar = lunar;
    m_pasquetAutoStart = pasquet;
    // Compared before either side is overwritten. LunarUtil is asked as well because its calendar
    // can differ from this object's value, and lunar dates move in that case too.
    const bool kindChanged = lunarKind != m_lunarCalendarKind || lunarKind != LunarUtil::calendar();
    m_lunarCalendarKind = lunarKind;
    // Set before the signals, so a slot that converts lunar dates in response already gets the new
    // calendar.
    LunarUtil::setCalendar(lunarKind);
    Q_EMIT changed();
    if (kindChanged)
        Q_EMIT lunarCalendarKindChanged();
}

void PrefsController::setHideGuide(bool value)
{
    m_hideGuide = value;
    Q_EMIT changed();
    m_store.setBool(kHideGuide, value);
}

void PrefsController::setAutoLockMinutes(int minutes)
{
    m_autoLockMinutes = minutes;
    Q_EMIT changed();
    m_store.setInt(kAutoLockMinutes, minutes);
}

void PrefsController::setMemoSort(EntrySort sort)
{
    m_memoSort = sort;
    Q_EMIT changed();
    // Stored as the number that sortFromPosition() turns back into a sort on the next load().
    m_store.setInt(kMemoSort, entrySortIndex(sort));
}

void PrefsController::setMemoGrid(bool value)
{
    m_memoGrid = value;
    Q_EMIT changed();
    m_store.setBool(kMemoGrid, value);
}

void PrefsController::setArchiveSort(EntrySort sort)
{
    m_archiveSort = sort;
    Q_EMIT changed();
    m_store.setInt(kArchiveSort, entrySortIndex(sort));
}

void PrefsController::setArchiveGrid(bool value)
{
    m_archiveGrid = value;
    Q_EMIT changed();
    m_store.setBool(kArchiveGrid, value);
}

void PrefsController::setLunarCalendar(bool value)
{
    m_lunarCalendar = value;
    Q_EMIT changed();
    m_store.setBool(kLunarCalendar, value);
}

void PrefsController::setPasquetAutoStart(bool value)
{
    m_pasquetAutoStart = value;
    Q_EMIT changed();
    m_store.setBool(kPasquetAutoStart, value);
}

void PrefsController::setLunarCalendarKind(LunarCalendarKind kind)
{
    // Choosing the kind already in force still emits changed() and writes the key, but gives no
    // lunarCalendarKindChanged().
    const bool kindChanged = kind != m_lunarCalendarKind || kind != LunarUtil::calendar();
    m_lunarCalendarKind = kind;
    LunarUtil::setCalendar(kind);
    Q_EMIT changed();
    if (kindChanged)
        Q_EMIT lunarCalendarKindChanged();
    m_store.setString(kLunarCalendarKind, lunarCalendarKindName(kind));
}

} // namespace zevrin
