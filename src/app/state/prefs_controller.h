#pragma once

#include "core/util/entry_sort.h"
#include "core/util/lunar_util.h"

#include <QObject>

namespace zevrin {

class PreferencesStore;

// The user's display and behaviour preferences. Holds the starting values until load() has read
// the store; every setter changes the value, announces it, and then writes it. Store failures are
// not caught: they reach the caller of the setter, or end load() early.
class PrefsController : public QObject
{
    Q_OBJECT
public:
    static inline const QString kHideGuide = QStringLiteral("zevrin_hide_guide");
    static inline const QString kAutoLockMinutes = QStringLiteral("zevrin_auto_lock_min");
    static inline const QString kMemoSort = QStringLiteral("zevrin_memo_sort");
    static inline const QString kMemoGrid = QStringLiteral("zevrin_memo_grid");
    static inline const QString kArchiveSort = QStringLiteral("zevrin_archive_sort");
    static inline const QString kArchiveGrid = QStringLiteral("zevrin_archive_grid");
    static inline const QString kLunarCalendar = QStringLiteral("zevrin_lunar_calendar");
    static inline const QString kPasquetAutoStart = QStringLiteral("zevrin_pasquet_autostart");
    // Which country's lunar calendar the lunar dates follow: "chinese" (when absent or unknown),
    // "korean" or "vietnamese". A stored lunar month and day keep their meaning in each.
    static inline const QString kLunarCalendarKind = QStringLiteral("zevrin_lunar_calendar_kind");

    explicit PrefsController(PreferencesStore &store, QObject *parent = nullptr);

    void load();

    [[nodiscard]] bool hideGuide() const { return m_hideGuide; }
    [[nodiscard]] int autoLockMinutes() const { return m_autoLockMinutes; }
    [[nodiscard]] EntrySort memoSort() const { return m_memoSort; }
    [[nodiscard]] bool memoGrid() const { return m_memoGrid; }
    [[nodiscard]] EntrySort archiveSort() const { return m_archiveSort; }
    [[nodiscard]] bool archiveGrid() const { return m_archiveGrid; }
    [[nodiscard]] bool lunarCalendar() const { return m_lunarCalendar; }
    [[nodiscard]] bool pasquetAutoStart() const { return m_pasquetAutoStart; }
    [[nodiscard]] LunarCalendarKind lunarCalendarKind() const { return m_lunarCalendarKind; }

    void setHideGuide(bool value);
    void setAutoLockMinutes(int minutes);
    void setMemoSort(EntrySort sort);
    void setMemoGrid(bool value);
    void setArchiveSort(EntrySort sort);
    void setArchiveGrid(bool value);
    void setLunarCalendar(bool value);
    void setPasquetAutoStart(bool value);
    // Also makes it the calendar of every lunar conversion (LunarUtil) at once, and announces
    // lunarCalendarKindChanged() so the reminders can be scheduled again.
    void setLunarCalendarKind(LunarCalendarKind kind);

    // A stored position outside 0-3 reads as updatedDesc.
    [[nodiscard]] static EntrySort sortFromPosition(qint64 position);
    // "chinese", "korean", "vietnamese"; an unknown text reads as chinese.
    [[nodiscard]] static QString lunarCalendarKindName(LunarCalendarKind kind);
    [[nodiscard]] static LunarCalendarKind lunarCalendarKindFromName(const QString &name);

Q_SIGNALS:
    void changed();
    // The national lunar calendar changed (by load() or the setter): lunar occurrences moved.
    void lunarCalendarKindChanged();

private:
    PreferencesStore &m_store;
    bool m_hideGuide = false;
    int m_autoLockMinutes = 5;
    EntrySort m_memoSort = EntrySort::updatedDesc;
    bool m_memoGrid = false;
    EntrySort m_archiveSort = EntrySort::updatedDesc;
    bool m_archiveGrid = true;
    bool m_lunarCalendar = true;
    bool m_pasquetAutoStart = false;
    LunarCalendarKind m_lunarCalendarKind = LunarCalendarKind::chinese;
};

} // namespace zevrin
