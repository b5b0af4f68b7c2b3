/*
 * Supplies the column of widgets that a settings section is built from. The base constructor
 * creates the layout first, so subclasses can already call addHeader() and addTile() in their
 * member initialisers, and the order of those calls is the order on the screen.
 */
#include "features/settings/settings_group.h"

#include "base/log_categories.h"
#include "features/settings/settings_tile.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "shared_ui/theme.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

// Services and host are kept as references and must outlive the group.
SettingsGroup::SettingsGroup(SettingsServices &services, SettingsHost &host, QWidget *parent)
    : QWidget(parent), m_s(services), m_host(host), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

QLabel *SettingsGroup::addHeader(const QString &objectName)
{
    auto *header = new QLabel(this);
    header->setObjectName(objectName);
    header->setFont(theme::font(10, QFont::DemiBold));
    header->setStyleSheet(u"color: %1; padding: 18px 16px 6px 16px;"_s.arg(theme::primary.name()));
    m_column->addWidget(header);
    return header;
}

SettingsTile *SettingsGroup::addTile(const QString &objectName)
{
    auto *tile = new SettingsTile(objectName, this);
    m_column->addWidget(tile);
    return tile;
}

void SettingsGroup::addDivider()
{
    auto *line = new QFrame(this);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: %1; margin: 0;"_s.arg(theme::outline.name()));
    m_column->addWidget(line);
}

// Looked up anew on each call, so the texts follow the current language.
const SettingsTexts &SettingsGroup::texts() const
{
    return SettingsTexts::of(m_s.l10n.tr());
}

} // namespace zevrin
