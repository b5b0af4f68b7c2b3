/*
 * Maps a section index to its icon pair, its navigation label and its guide text. The three
 * lookups cast the index to HomeSection and return directly for notes, schedule and archive.
 * Settings leaves the switch and takes the final return, and so does any index outside the enum: 7
 * gets the settings icons and label.
 */
#include "features/home/home_section.h"

#include "l10n/app_localizations.h"

namespace zevrin {

HomeSectionInfo homeSectionInfo(int index)
{
    switch (static_cast<HomeSection>(index)) {
    case HomeSection::notes:
        return {Icons::Glyph::lockOutline, Icons::Glyph::lock};
    case HomeSection::schedule:
        return {Icons::Glyph::calendarToday, Icons::Glyph::event};
    case HomeSection::archive:
        return {Icons::Glyph::folderOpen, Icons::Glyph::folder};
    case HomeSection::settings:
        break;
    }
    // Settings has one glyph for both states, so its icon changes only in colour when selected.
    return {Icons::Glyph::settings, Icons::Glyph::settings};
}

QString homeSectionLabel(const AppLocalizations &l10n, int index)
{
    switch (static_cast<HomeSection>(index)) {
    case HomeSection::notes:
        return l10n.navNotes();
    case HomeSection::schedule:
        return l10n.navSchedule();
    case HomeSection::archive:
        return l10n.navArchive();
    case HomeSection::settings:
        break;
    }
    return l10n.navSettings();
}

QString homeSectionGuide(const AppLocalizations &l10n, int index)
{
    switch (static_cast<HomeSection>(index)) {
    case HomeSection::notes:
        return l10n.guideNotes();
    case HomeSection::schedule:
        return l10n.guideSchedule();
    case HomeSection::archive:
        return l10n.guideArchive();
    case HomeSection::settings:
        break;
    }
    // The empty text is what makes HomeScreen::refresh hide the bubble in this section.
    return {};
}

} // namespace zevrin
