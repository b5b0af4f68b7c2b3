/*
 * Builds a modal dialog whose delete button works only while the typed text matches the
 * confirmation word. Each change in the field is passed through matchesConfirmWord() and the
 * result enables or disables the button. The dialog erases nothing itself: it ends as accepted or
 * rejected, and acting on that is left to the caller.
 */
#include "features/unlock/reset_dialog.h"

#include "core/validation/typed_word.h"
#include "l10n/app_localizations.h"
#include "shared_ui/composing_line_edit.h"
#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

bool ResetDialog::matchesConfirmWord(const QString &typed, const QString &word)
{
    return matchesTypedWord(typed, word);
}

ResetDialog::ResetDialog(const AppLocalizations &l10n, bool cloudBackupOn, QWidget *parent)
    : QDialog(parent), m_word(new ComposingLineEdit(this))
{
    setObjectName(u"resetDialog"_s);
    setWindowTitle(l10n.resetTitle());
    setModal(true);
    setMinimumWidth(380);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    auto *title = new QLabel(l10n.resetTitle(), this);
    title->setFont(theme::font(18, QFont::Bold));
    column->addWidget(title);
    QString warning = l10n.resetWarning();
    // The cloud note goes into the same label on a new line, so it shares the warning's colour and
    // wrapping.
    if (cloudBackupOn)
        warning += u"\n"_s + l10n.resetCloudNote();
    auto *danger = new QLabel(warning, this);
    danger->setObjectName(u"resetWarning"_s);
    danger->setWordWrap(true);
    danger->setStyleSheet(u"color: %1;"_s.arg(theme::error.name()));
    column->addWidget(danger);
    // One copy of the word serves the prompt, the placeholder and the comparison, so what the user
    // is asked for is what is accepted. The handler below captures it by value, as it runs long
    // after this constructor has returned.
    const QString word = l10n.resetConfirmWord();
    auto *prompt = new QLabel(l10n.resetTypePrompt(word), this);
    prompt->setObjectName(u"resetPrompt"_s);
    prompt->setWordWrap(true);
    column->addWidget(prompt);
    m_word->setObjectName(u"confirmWord"_s);
    m_word->setPlaceholderText(word);
    column->addWidget(m_word);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(l10n.cancel(), this);
    cancel->setObjectName(u"cancel"_s);
    cancel->setProperty("variant", u"text"_s);
    m_delete = new QPushButton(l10n.permanentlyDelete(), this);
    buttons->addWidget(cancel);
    buttons->addWidget(m_delete);
    m_delete->setObjectName(u"permanentlyDelete"_s);
    m_delete->setProperty("variant", u"danger"_s);
    // The handler runs only when the text changes, so the state for the still empty field has to
    // be set here.
    m_delete->setEnabled(false);
    // Push buttons in a QDialog are auto-default, and Return in the text field would press one of
    // them. With this off, Return there neither deletes nor cancels.
    for (QPushButton *b : {cancel, m_delete})
        b->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &QDialog::accept);
    // The word counts as typed as soon as the user sees it in the field, also while the input
    // method still composes its last syllable.
    connect(m_word, &ComposingLineEdit::composingTextChanged, this,
            [this, word](const QString &text) { m_delete->setEnabled(matchesConfirmWord(text, word)); });
    column->addLayout(buttons);
    // Starting in the field lets the user type at once and keeps a stray Space from pressing a
    // button.
    m_word->setFocus();
}

} // namespace zevrin
