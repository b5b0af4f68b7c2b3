#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace zevrin {

// The interface's pictograms, drawn from the bundled Material Icons font so they scale cleanly
// on any display density and take any colour.
class Icons
{
public:
    enum class Glyph : char16_t
    {
        lock = 0xe897,
        lockOutline = 0xe899,
        event = 0xe878,
        calendarToday = 0xe935,
        folder = 0xe2c7,
        folderOpen = 0xe2c8,
        settings = 0xe8b8,
        language = 0xe894,
        visibility = 0xe8f4,
        visibilityOff = 0xe8f5,
        fingerprint = 0xe90d,
        lightbulbOutline = 0xe90f,
        close = 0xe5cd,
        warning = 0xe002,
        check = 0xe5ca,
        restore = 0xe8ba, // settings_backup_restore
        cake = 0xe7e9,
        favoriteBorder = 0xe87e,
        alarm = 0xe855,
        add = 0xe145,
        chevronLeft = 0xe5cb,
        chevronRight = 0xe5cc,
        deleteOutline = 0xe872, // delete
        openInNew = 0xe89e,
        eventBusy = 0xe615, // a calendar struck through
    };

    // Registers the icon font; called once at start-up with the text fonts.
    static bool registerFont();

    [[nodiscard]] static QPixmap pixmap(Glyph glyph, const QColor &color, int size, qreal devicePixelRatio = 2.0);
    [[nodiscard]] static QIcon icon(Glyph glyph, const QColor &color, int size = 24);
};

} // namespace zevrin
