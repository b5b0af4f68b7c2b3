/*
 * Fills the about and app parts of the settings: product and version, a mail link, two cards that
 * open web addresses, the licences dialog and the exit tile. The widgets are made once in the
 * constructor, and refresh() writes their translated texts, so it can run again without rebuilding
 * anything. Mail and web addresses both go out through open(), which shows the address in a toast
 * when it cannot be opened. Leaving the app is a coroutine that asks for confirmation before it
 * calls the vault controller.
 */
#include "features/settings/about_settings_tiles.h"

#include "features/settings/licenses_dialog.h"
#include "features/settings/settings_tile.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "ports/url_launcher.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/launch.h"
#include "shared_ui/theme.h"
#include "state/vault_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// A card that opens its address when clicked or activated from the keyboard.
class LinkCard : public QFrame
{
public:
    LinkCard(std::function<void()> open, QWidget *parent) : QFrame(parent), m_open(std::move(open))
    {
        // Without a focus policy the card could not be reached with Tab, and keyPressEvent() would
        // never see a key.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_open();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            m_open();
            // A handled key stops here; other keys go on to the base class, which leaves them for
            // the parent widgets.
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    std::function<void()> m_open;
};

} // namespace

AboutSettingsTiles::AboutSettingsTiles(SettingsServices &services, SettingsHost &host, QWidget *parent)
    : SettingsGroup(services, host, parent), m_header(addHeader(u"aboutHeader"_s)),
      m_product(addTile(u"productTile"_s)), m_email(addTile(u"emailTile"_s)), m_version(addTile(u"versionTile"_s)),
      m_licenses(addTile(u"licensesTile"_s))
{
    // Made here, not in the list above: they fill m_linkLabels, which is declared after them.
    m_teamCard = makeLinkCard(u"teamCard"_s, kTeamSite, &m_teamCaption);
    m_companyCard = makeLinkCard(u"companyCard"_s, kCompanySite, &m_companyCaption);
    m_appHeader = addHeader(u"appHeader"_s);
    m_exit = addTile(u"exitTile"_s);
    m_email->setActionable(true);
    m_licenses->setActionable(true);
    m_exit->setActionable(true);
    connect(m_email, &SettingsTile::activated, this, [this] { open(mailUrl(), kDeveloperEmail); });
    connect(m_licenses, &SettingsTile::activated, this, [this] {
        auto *dialog = new LicensesDialog(m_s.l10n, m_s.version, this);
        // open() returns at once, so the dialog has to live on the heap and delete itself when it
        // is closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    connect(m_exit, &SettingsTile::activated, this, [this] { launch(this, exitApp()); });
    // Comes last because it writes to each tile, both captions and the collected link labels, all
    // of which must exist by then.
    refresh();
}

// Yields the developer's address as a mailto link ending in "?subject=Zevrin". Going through
// QUrlQuery keeps the subject a proper query item.
QUrl AboutSettingsTiles::mailUrl()
{
    QUrl url(u"mailto:"_s + kDeveloperEmail);
    QUrlQuery query;
    query.addQueryItem(u"subject"_s, u"Zevrin"_s);
    url.setQuery(query);
    return url;
}

// Adds a gradient card for an address to the group's layout. The caption label is handed back
// through the last parameter without text, and refresh() fills it in.
QWidget *AboutSettingsTiles::makeLinkCard(const QString &objectName, const QString &address, QLabel **caption)
{
    auto *holder = new QWidget(this);
    auto *holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(16, 8, 16, 4);
    // The address is captured by value, since the callback lives as long as the card, well beyond
    // this call.
    auto *card = new LinkCard([this, address] { open(QUrl(address), address); }, holder);
    card->setObjectName(objectName);
    card->setAccessibleName(address);
    card->setAttribute(Qt::WA_StyledBackground);
    // The rule names the card by its object name because QLabel is a QFrame as well: a plain
    // QFrame rule would give the labels inside the card the gradient and the focus border too.
    card->setStyleSheet(u"QFrame#%1 { border-radius: 14px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                        "stop:0 %2, stop:1 %3); }"
                        "QFrame#%1:focus { border: 2px solid white; }"_s.arg(objectName, theme::splashStart.name(),
                                                                             theme::splashEnd.name()));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    auto *row = new QHBoxLayout;
    // Shows host and path without the scheme; a click still opens the full address.
    auto *link = new QLabel(QUrl(address).host() + QUrl(address).path(), card);
    link->setFont(theme::font(12, QFont::Bold));
    link->setStyleSheet(u"color: white;"_s);
    auto *external = new QLabel(card);
    external->setObjectName(u"externalLink"_s);
    external->setFont(theme::font(9.5));
    external->setStyleSheet(u"color: rgba(255,255,255,0.85);"_s);
    // Each card has one of these labels, and the list lets refresh() translate them all in one
    // loop.
    m_linkLabels.append(external);
    row->addWidget(link, 1);
    row->addWidget(external);
    column->addLayout(row);
    *caption = new QLabel(card);
    (*caption)->setWordWrap(true);
    (*caption)->setFont(theme::font(9.5));
    (*caption)->setStyleSheet(u"color: rgba(255,255,255,0.9);"_s);
    column->addWidget(*caption);
    holderRow->addWidget(card, 0, Qt::AlignLeft);
    layout()->addWidget(holder);
    return card;
}

void AboutSettingsTiles::resizeEvent(QResizeEvent *event)
{
    SettingsGroup::resizeEvent(event);
    // Cards take at most 85% of the width and at least 320 where that fits. At 400 they range from
    // 320 to 340; at 300 the limit is 255, and the minimum drops to 255 with it, so it never
    // exceeds the maximum.
    const int widest = int(width() * 0.85);
    m_teamCard->setMaximumWidth(widest);
    m_companyCard->setMaximumWidth(widest);
    m_teamCard->setMinimumWidth(std::min(widest, 320));
    m_companyCard->setMinimumWidth(std::min(widest, 320));
}

void AboutSettingsTiles::refresh()
{
    const SettingsTexts &t = texts();
    m_header->setText(t.sectionAbout());
    m_product->setTitle(m_s.l10n.tr().productName());
    m_product->setSubtitle(t.aboutTagline());
    m_email->setTitle(t.emailDeveloper());
    m_email->setSubtitle(kDeveloperEmail);
    m_version->setTitle(t.version());
    m_version->setSubtitle(m_s.version);
    m_licenses->setTitle(t.licenses());
    for (QLabel *label : std::as_const(m_linkLabels))
        label->setText(t.externalLink() + u" ↗"_s);
    m_teamCaption->setText(t.teamCaption(kTeamName));
    m_companyCaption->setText(t.companyCaption());
    m_appHeader->setText(t.sectionApp());
    m_exit->setTitle(t.exit());
    m_exit->setSubtitle(t.exitSubtitle());
}

void AboutSettingsTiles::open(const QUrl &url, const QString &fallback)
{
    // A missing launcher and a failed launch end the same way: the user gets the address as text
    // to use by hand.
    if (!m_s.urlLauncher || !m_s.urlLauncher->openUrl(url))
        m_host.toast(fallback);
}

QCoro::Task<void> AboutSettingsTiles::exitApp()
{
    // While the host is busy the tap is dropped without a question.
    if (m_host.isBusy())
        co_return;
    // The tiles can be destroyed while the question is open, so this is tested after the wait,
    // before any member is used. The texts in t are read only before it.
    QPointer<AboutSettingsTiles> self(this);
    const SettingsTexts &t = texts();
    ConfirmOptions question{.title = t.exit(),
                            .text = t.exitConfirm(),
                            .cancelLabel = m_s.l10n.tr().cancel(),
                            .acceptLabel = t.exit(),
                            .destructive = false};
    auto asking = askConfirmation(this, std::move(question));
    const bool go = co_await std::move(asking);
    if (!self || !go)
        co_return;
    auto exiting = m_s.vault.exitApp();
    // Nothing after this wait touches the object, so it needs no second check.
    co_await std::move(exiting);
}

} // namespace zevrin
