#pragma once

#include "base/log_categories.h"
#include "features/settings/settings_services.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class QLabel;

namespace zevrin {

class AppLocalizations;
class PrefsController;
class SettingsFlows;
class SettingsTexts;
class SettingsTile;

// What a group of tiles needs from the screen around it.
class SettingsHost
{
public:
    virtual ~SettingsHost() = default;
    // A short message at the bottom of the window.
    virtual void toast(const QString &text) = 0;
    // While true, every action of the screen is disabled (a save, restore or erase runs).
    virtual void setBusy(bool busy) = 0;
    [[nodiscard]] virtual bool isBusy() const = 0;
    [[nodiscard]] virtual SettingsFlows &flows() = 0;
    // Shows a page over the list (the password rule screen).
    virtual void pushPage(QWidget *page) = 0;
    // Removes a page pushed before (when it asks to be closed), showing the list again.
    virtual void popPage(QWidget *page) = 0;
};

// One section of the settings list: its header and tiles. refresh() shows the controllers'
// current values and the current language; the screen calls it on every announcement.
class SettingsGroup : public QWidget
{
    Q_OBJECT
public:
    SettingsGroup(SettingsServices &services, SettingsHost &host, QWidget *parent = nullptr);

    virtual void refresh() = 0;

protected:
    QLabel *addHeader(const QString &objectName);
    SettingsTile *addTile(const QString &objectName);
    void addDivider();
    [[nodiscard]] const SettingsTexts &texts() const;

    // Marks the screen busy for the lifetime of the guard; a screen that went away meanwhile (a
    // reset replaces it) is left alone.
    class Busy
    {
    public:
        explicit Busy(SettingsGroup *group) : m_group(group) { m_group->m_host.setBusy(true); }
        ~Busy()
        {
            if (m_group)
                m_group->m_host.setBusy(false);
        }
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        QPointer<SettingsGroup> m_group;
    };

    SettingsServices &m_s;
    SettingsHost &m_host;

private:
    QVBoxLayout *m_column;
};

} // namespace zevrin
