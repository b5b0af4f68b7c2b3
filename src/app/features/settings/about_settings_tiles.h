/*
 * Declares a settings group whose tiles, link cards and captions are held as plain pointers next
 * to the services and host that its constructor takes. The public strings are static inline, so
 * the whole program shares one copy of each.
 */
#pragma once

#include "features/settings/settings_group.h"

#include <QUrl>

#include <QCoroTask>

class QLabel;

namespace zevrin {

// "About" (product, e-mail, version, licences, the two link cards) and "App" (exit).
class AboutSettingsTiles : public SettingsGroup
{
    Q_OBJECT
public:
    // Dynamically initialised at program start, like the three strings below, so initialisers of
    // globals in other source files must not read it.
    static inline const QString kDeveloperEmail = QStringLiteral("support@zevrin.app");
    static inline const QString kTeamSite = QStringLiteral("https://zevrin.app");
    static inline const QString kTeamName = QStringLiteral("Zevrin Lab");
    static inline const QString kCompanySite = QStringLiteral("https://zevrin.app/company");

    AboutSettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent = nullptr);
    void refresh() override;

    [[nodiscard]] QCoro::Task<void> exitApp();
    // "mailto:" with the subject, encoded.
    [[nodiscard]] static QUrl mailUrl();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeLinkCard(const QString &objectName, const QString &address, QLabel **caption);
    void open(const QUrl &url, const QString &fallback);

    QLabel *m_header;
    SettingsTile *m_product;
    SettingsTile *m_email;
    SettingsTile *m_version;
    SettingsTile *m_licenses;
    // From here on the pointers start null, unlike the five above, which the constructor has to
    // set.
    QWidget *m_teamCard = nullptr;
    QLabel *m_teamCaption = nullptr;
    QWidget *m_companyCard = nullptr;
    QLabel *m_companyCaption = nullptr;
    QList<QLabel *> m_linkLabels;
    QLabel *m_appHeader = nullptr;
    SettingsTile *m_exit = nullptr;
};

} // namespace zevrin
