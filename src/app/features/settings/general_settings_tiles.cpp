/*
 * Fills the general section with a language tile, two on/off switches and a choice of lunar
 * calendar. A tap leads to a setter of the preferences or the locale controller, and refresh()
 * reads the values back from those controllers, so the tiles keep no settings of their own. The
 * two switches share one path, setPreference(), while the language and the calendar are first
 * asked for in a picker. A setter that throws is logged and reported as a toast through the host.
 */
#include "features/settings/general_settings_tiles.h"

#include "features/settings/choice_dialog.h"
#include "features/settings/settings_switch.h"
#include "features/settings/settings_tile.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "shared_ui/language_picker.h"
#include "shared_ui/launch.h"
#include "state/locale_controller.h"
#include "state/prefs_controller.h"

#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace zevrin {

// addHeader() and addTile() append to the section's column as they run, so the tiles appear in the
// order in which the members are declared in the class. Moving a declaration moves its tile on the
// screen.
GeneralSettingsTiles::GeneralSettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent)
    : SettingsGroup(services, host, parent), m_header(addHeader(u"generalHeader"_s)),
      m_language(addTile(u"languageTile"_s)), m_guides(addTile(u"guidesTile"_s)), m_guidesSwitch(new SettingsSwitch),
      m_lunar(addTile(u"lunarTile"_s)), m_lunarSwitch(new SettingsSwitch), m_lunarKind(addTile(u"lunarKindTile"_s))
{
    m_language->setActionable(true);
    connect(m_language, &SettingsTile::activated, this, &GeneralSettingsTiles::openLanguageSheet);

    m_guidesSwitch->setObjectName(u"guidesSwitch"_s);
    m_guides->addTrailing(m_guidesSwitch);
    m_guides->setActionable(true);
    // A tap on the tile is passed on as a click of the switch, so both ways of switching end in
    // the one toggled handler below.
    connect(m_guides, &SettingsTile::activated, m_guidesSwitch, &SettingsSwitch::click);
    connect(m_guidesSwitch, &SettingsSwitch::toggled, this,
            [this](bool on) { setPreference(&PrefsController::setHideGuide, on); });

    m_lunarSwitch->setObjectName(u"lunarSwitch"_s);
    m_lunar->addTrailing(m_lunarSwitch);
    m_lunar->setActionable(true);
    connect(m_lunar, &SettingsTile::activated, m_lunarSwitch, &SettingsSwitch::click);
    connect(m_lunarSwitch, &SettingsSwitch::toggled, this,
            [this](bool on) { setPreference(&PrefsController::setLunarCalendar, on); });
    m_lunarKind->setActionable(true);
    connect(m_lunarKind, &SettingsTile::activated, this, [this] { launch(this, chooseLunarCalendarKind()); });
    // The tiles have no titles or values until this first call.
    refresh();
}

// No code means that the system's language is followed. The names are fixed strings and not
// translations, so they read the same whatever language the program is showing.
QString GeneralSettingsTiles::languageLabel(const AppLocalizations &tr, const std::optional<QString> &code)
{
    if (!code)
        return tr.systemDefault();
    if (*code == u"en")
        return u"English"_s;
    if (*code == u"ko")
        return u"한국어"_s;
    if (*code == u"vi")
        return u"Tiếng Việt"_s;
    if (*code == u"ja")
        return u"日本語"_s;
    // A code without a name above is shown as it is: "fr" gives "fr".
    return *code;
}

// Sets the titles and accessible names along with the values, because a change of language arrives
// here too.
void GeneralSettingsTiles::refresh()
{
    const AppLocalizations &tr = m_s.l10n.tr();
    const SettingsTexts &t = texts();
    m_header->setText(t.sectionGeneral());
    m_language->setTitle(tr.language());
    m_language->setSubtitle(languageLabel(tr, m_s.locale.locale()));
    m_guides->setTitle(t.dontShowGuides());
    m_guidesSwitch->setAccessibleName(t.dontShowGuides());
    m_guidesSwitch->showValue(m_s.prefs.hideGuide());
    m_lunar->setTitle(t.lunarDates());
    m_lunar->setSubtitle(t.lunarDatesSubtitle());
    m_lunarSwitch->setAccessibleName(t.lunarDates());
    m_lunarSwitch->showValue(m_s.prefs.lunarCalendar());
    m_lunarKind->setTitle(t.lunarCalendarKind());
    m_lunarKind->setSubtitle(lunarKindLabel(t, m_s.prefs.lunarCalendarKind()));
}

QString GeneralSettingsTiles::lunarKindLabel(const SettingsTexts &texts, LunarCalendarKind kind)
{
    switch (kind) {
    case LunarCalendarKind::chinese:
        return texts.lunarChinese();
    case LunarCalendarKind::korean:
        return texts.lunarKorean();
    case LunarCalendarKind::vietnamese:
        return texts.lunarVietnamese();
    }
    // Reached only by a value outside the enumerators, which is then shown as Chinese. As the
    // switch has no default, a compiler can warn when a new enumerator is not handled.
    return texts.lunarChinese();
}

QCoro::Task<void> GeneralSettingsTiles::chooseLunarCalendarKind()
{
    // The widget can be deleted while the dialog is awaited. The pointer is then null, and no
    // member may be touched after the co_await.
    QPointer<GeneralSettingsTiles> self(this);
    const SettingsTexts &t = texts();
    // The dialog answers with a row number, so this order is also the meaning of the answer: row 1
    // is read back as kinds[1], Korean.
    static constexpr LunarCalendarKind kinds[] = {LunarCalendarKind::chinese, LunarCalendarKind::korean,
                                                  LunarCalendarKind::vietnamese};
    ChoiceDialog::Options options{.title = t.lunarCalendarKind(), .line = {}, .entries = {}, .cancelLabel = {}};
    for (const LunarCalendarKind kind : kinds) {
        options.entries.append({.objectName = u"lunarKind_"_s + PrefsController::lunarCalendarKindName(kind),
                                .label = lunarKindLabel(t, kind),
                                .subtitle = {},
                                .icon = std::nullopt,
                                .iconColor = {},
                                .checked = kind == m_s.prefs.lunarCalendarKind()});
    }
    auto choosing = ChoiceDialog::choose(this, std::move(options));
    const std::optional<int> index = co_await std::move(choosing);
    // Without an index nothing was picked, and the stored kind stays as it is.
    if (!self || !index)
        co_return;
    try {
        m_s.prefs.setLunarCalendarKind(kinds[*index]);
    } catch (const std::exception &error) {
        qCWarning(lcSettings) << "Could not store the lunar calendar choice:" << error.what();
        m_host.toast(t.changeFailed(QString::fromUtf8(error.what())));
    }
}

void GeneralSettingsTiles::openLanguageSheet()
{
    showLanguagePicker(this, m_s.l10n, m_s.locale.locale(), [this](std::optional<QString> code) {
        try {
            m_s.locale.setLocale(std::move(code));
        } catch (const std::exception &error) {
            // The language is in force for this run; only storing the choice failed.
            qCWarning(lcSettings) << "Could not store the language choice:" << error.what();
            m_host.toast(texts().changeFailed(QString::fromUtf8(error.what())));
        }
    });
}

// The setter comes in as a member pointer, so the error handling is written once for both
// switches.
void GeneralSettingsTiles::setPreference(void (PrefsController::*setter)(bool), bool value)
{
    try {
        (m_s.prefs.*setter)(value);
    } catch (const std::exception &error) {
        // The value is in force for this run; only storing it failed.
        qCWarning(lcSettings) << "Could not store a preference:" << error.what();
        m_host.toast(texts().changeFailed(QString::fromUtf8(error.what())));
    }
    // Runs after a failure as well, so the switch shows what the controller reports and not merely
    // what was clicked.
    refresh();
}

} // namespace zevrin
