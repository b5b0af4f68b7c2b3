/*
 * Keeps the echo mode of a group of line edits, and the icon and tooltip of one action, in line
 * with a single obscured flag. Each change of the flag, the language or the group goes through
 * refresh(), which reapplies everything.
 */
#include "shared_ui/password_visibility.h"

#include "l10n/localization_context.h"
#include "shared_ui/icons.h"
#include "shared_ui/theme.h"

#include <QAction>
#include <QLineEdit>

namespace zevrin {

PasswordVisibility::PasswordVisibility(QLineEdit *owner, LocalizationContext &l10n)
    : QObject(owner), m_l10n(l10n), m_action(new QAction(owner))
{
    m_action->setObjectName(QStringLiteral("togglePasswordVisibility"));
    owner->addAction(m_action, QLineEdit::TrailingPosition);
    connect(m_action, &QAction::triggered, this, &PasswordVisibility::toggle);
    connect(&m_l10n, &LocalizationContext::languageChanged, this, &PasswordVisibility::refresh);
    govern(owner);
}

void PasswordVisibility::govern(QLineEdit *field)
{
    m_fields.append(field);
    refresh();
}

void PasswordVisibility::setObscured(bool obscured)
{
    m_obscured = obscured;
    refresh();
}

void PasswordVisibility::refresh()
{
    // Fields are held by QPointer, so one destroyed earlier reads as null and is skipped. The
    // tooltip names what a click will do, not the current state.
    for (const auto &field : std::as_const(m_fields)) {
        if (field)
            field->setEchoMode(m_obscured ? QLineEdit::Password : QLineEdit::Normal);
    }
    // Closed eye while the characters are hidden.
    m_action->setIcon(
        Icons::icon(m_obscured ? Icons::Glyph::visibilityOff : Icons::Glyph::visibility, theme::secondaryText, 20));
    m_action->setToolTip(m_obscured ? m_l10n.tr().showPassword() : m_l10n.tr().hidePassword());
}

} // namespace zevrin
