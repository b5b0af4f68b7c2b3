/*
 * Shows how many failed unlocks came from the browser, with a button that stops browser access.
 * Everything visible is derived in refresh(), which runs on the service's changed signal and on a
 * language change. The throttle is not connected here, so a change in its counts shows only at the
 * next refresh(). The throttle, the service and the language context are held by reference and
 * must outlive the notice.
 */
#include "features/unlock/browser_wait_notice.h"

#include "core/util/unlock_throttle.h"
#include "l10n/localization_context.h"
#include "l10n/unlock/unlock_outcome_texts.h"
#include "shared_ui/theme.h"
#include "state/pasquet_service.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

BrowserWaitNotice::BrowserWaitNotice(UnlockThrottle &throttle, PasquetService &pasquet, LocalizationContext &l10n,
                                     QWidget *parent)
    : QWidget(parent), m_throttle(throttle), m_pasquet(pasquet), m_l10n(l10n), m_text(new QLabel(this)),
      m_stop(new QPushButton(this))
{
    setObjectName(u"browserWaitNotice"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    m_text->setObjectName(u"browserWaitText"_s);
    m_text->setWordWrap(true);
    m_text->setFont(theme::font(13));
    layout->addWidget(m_text);
    m_stop->setObjectName(u"stopBrowserAccess"_s);
    m_stop->setProperty("variant", u"outlined"_s);
    layout->addWidget(m_stop, 0, Qt::AlignLeft);
    connect(m_stop, &QPushButton::clicked, this, &BrowserWaitNotice::stopBrowserAccess);
    connect(&m_pasquet, &PasquetService::changed, this, &BrowserWaitNotice::refresh);
    connect(&m_l10n, &LocalizationContext::languageChanged, this, &BrowserWaitNotice::refresh);
    refresh();
}

void BrowserWaitNotice::refresh()
{
    const bool shown = m_pasquet.isRunning() && m_throttle.browserCausedWait();
    setVisible(shown);
    // The texts stay as they were while the notice is hidden. The refresh that shows it again sets
    // them anew, in the language of that moment.
    if (!shown)
        return;
    const UnlockOutcomeTexts &t = UnlockOutcomeTexts::of(m_l10n.tr());
    m_text->setText(t.browserCausedWait(m_throttle.browserFailures(), m_throttle.failures()));
    m_stop->setText(t.stopBrowserAccess());
    m_stop->setAccessibleName(t.stopBrowserAccess());
}

void BrowserWaitNotice::stopBrowserAccess()
{
    // The count and the wait stay: they are shared on purpose. What stops is the source of new
    // failures, so the wait now ends for good when it has run out.
    m_pasquet.stop();
    // Called directly so that the notice does not depend on stop() announcing a change. A second
    // refresh does no harm, as it only reads the current state again.
    refresh();
}

} // namespace zevrin
