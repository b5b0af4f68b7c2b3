#pragma once

#include "features/settings/settings_group.h"

#include "core/util/lunar_util.h"

#include <QCoroTask>

#include <optional>

class QLabel;

namespace zevrin {

class SettingsSwitch;

// "General": the language sheet, the guides switch and the lunar dates switch.
class GeneralSettingsTiles : public SettingsGroup
{
    Q_OBJECT
public:
    GeneralSettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent = nullptr);
    void refresh() override;

    // The language tile's subtitle: "System default" or the chosen language's own name.
    [[nodiscard]] static QString languageLabel(const AppLocalizations &tr, const std::optional<QString> &code);
    // The national lunar calendar as shown.
    [[nodiscard]] static QString lunarKindLabel(const SettingsTexts &texts, LunarCalendarKind kind);

private:
    void openLanguageSheet();
    [[nodiscard]] QCoro::Task<void> chooseLunarCalendarKind();
    void setPreference(void (PrefsController::*setter)(bool), bool value);

    QLabel *m_header;
    SettingsTile *m_language;
    SettingsTile *m_guides;
    SettingsSwitch *m_guidesSwitch;
    SettingsTile *m_lunar;
    SettingsSwitch *m_lunarSwitch;
    SettingsTile *m_lunarKind;
};

} // namespace zevrin
