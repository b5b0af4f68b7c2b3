#include "features/settings/cloud_settings_tiles.h"

#include "features/settings/settings_tile.h"
#include "l10n/settings/settings_texts.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace zevrin {

CloudSettingsTiles::CloudSettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent)
    : SettingsGroup(services, host, parent), m_header(addHeader(u"cloudHeader"_s)),
      m_drive(addTile(u"cloudNotSetUpTile"_s))
{
    m_drive->setEnabled(false);
    refresh();
}

void CloudSettingsTiles::refresh()
{
    const SettingsTexts &t = texts();
    m_header->setText(t.sectionCloud());
    m_drive->setTitle(t.googleDrive());
    m_drive->setSubtitle(t.cloudNotSetUp());
}

} // namespace zevrin
