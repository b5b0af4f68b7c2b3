/*
 * Draws a coloured, word-wrapped label and turns the flow's message codes into text. The box keeps
 * no message code, so after a language change the caller has to pass the message in again.
 */
#include "features/unlock/unlock_notice.h"

#include "l10n/app_localizations.h"
#include "l10n/unlock/unlock_outcome_texts.h"
#include "shared_ui/theme.h"

using namespace Qt::StringLiterals;

namespace zevrin {

UnlockNotice::UnlockNotice(Kind kind, const QString &objectName, QWidget *parent) : QLabel(parent)
{
    setObjectName(objectName);
    setWordWrap(true);
    setFont(theme::font(12.5, QFont::Medium));
    const QColor ink = kind == Kind::error ? theme::error : theme::warningText;
    const QColor surface = kind == Kind::error ? theme::errorSurface : theme::warningSurface;
    // Both colours go into one arg() call, as %1 for the background and %2 for the text.
    setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: 10px; padding: 8px 12px; }"_s.arg(surface.name(),
                                                                                                         ink.name()));
    // An explicit hide() keeps the box hidden when its parent is shown, until a caller makes it
    // visible.
    hide();
}

void UnlockNotice::showMessage(UnlockFlow::Message message, const QString &detail, const AppLocalizations &tr)
{
    setText(textOf(message, detail, tr));
    // Visibility follows the code, not the text.
    setVisible(message != UnlockFlow::Message::none);
}

QString UnlockNotice::textOf(UnlockFlow::Message message, const QString &detail, const AppLocalizations &tr)
{
    const UnlockOutcomeTexts &texts = UnlockOutcomeTexts::of(tr);
    // There is no default case, so compilers that check enum switches can report a new message
    // left out here.
    switch (message) {
    case UnlockFlow::Message::none:
        return {};
    case UnlockFlow::Message::incorrectPassword:
        return tr.incorrectPassword();
    case UnlockFlow::Message::tooManyAttempts:
        return texts.tooManyAttempts();
    case UnlockFlow::Message::keyFileMissing:
        return texts.keyFileMissing();
    case UnlockFlow::Message::keyFileDamaged:
        return texts.keyFileDamaged();
    case UnlockFlow::Message::vaultDamaged:
        return texts.vaultDamaged();
    case UnlockFlow::Message::leftoverVault:
        return texts.leftoverVault();
    case UnlockFlow::Message::setupFailed:
        return texts.setupFailed(detail);
    }
    // Reached only by a value outside the listed cases.
    return {};
}

} // namespace zevrin
