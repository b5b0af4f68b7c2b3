/*
 * Drives a password field through a few flags: m_obscured for the main field, m_editing and
 * m_newObscured for the form of an existing memo. The methods change those flags or the texts, and
 * refresh() turns the flags into echo modes, icons and visibility. Revealing, copying and editing
 * are coroutines that wait for authorized() first and touch members afterwards only if the widget
 * still exists. Nothing here writes to storage; passwordToSave() gives the outcome.
 */
#include "features/notes/memo_password_section.h"

#include "base/log_categories.h"
#include "core/util/clipboard_guard.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/launch.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

MemoPasswordSection::MemoPasswordSection(LocalizationContext &l10n, ClipboardGuard &clipboard, bool isNew,
                                         const QString &password, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_l10n(l10n), m_clipboard(clipboard), m_isNew(isNew), m_hooks(std::move(hooks)),
      m_saved(password), m_obscured(!isNew), m_label(new QLabel(this)), m_field(new QLineEdit(this)),
      m_suggest(new QPushButton(this))
{
    setObjectName(u"passwordSection"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto *header = new QHBoxLayout;
    m_label->setProperty("role", u"fieldLabel"_s);
    header->addWidget(m_label);
    header->addStretch(1);
    // A new memo has no stored password to protect, so it gets neither these buttons nor the form
    // below; their pointers stay null, and retranslate() and refresh() test for that.
    if (!m_isNew) {
        m_edit = new QToolButton(this);
        m_edit->setObjectName(u"editPassword"_s);
        m_edit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_edit->setIcon(Icons::icon(glyphs::edit, theme::primary, 16));
        connect(m_edit, &QToolButton::clicked, this, [this] { launch(this, startEditPassword()); });
        header->addWidget(m_edit);
        m_copy = new QToolButton(this);
        m_copy->setObjectName(u"copyPassword"_s);
        m_copy->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_copy->setIcon(Icons::icon(glyphs::copy, theme::primary, 16));
        connect(m_copy, &QToolButton::clicked, this, [this] { launch(this, copyPassword()); });
        header->addWidget(m_copy);
    }
    column->addLayout(header);

    auto *fieldRow = new QHBoxLayout;
    m_field->setObjectName(u"passwordField"_s);
    m_field->setText(password);
    m_field->setReadOnly(!m_isNew);
    m_eye = m_field->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_eye->setObjectName(u"passwordEye"_s);
    // In a new memo the eye only flips the bullets; in an existing one it goes through
    // toggleReveal() and its authorisation.
    connect(m_eye, &QAction::triggered, this, [this] {
        if (m_isNew) {
            m_obscured = !m_obscured;
            refresh();
        } else {
            launch(this, toggleReveal());
        }
    });
    fieldRow->addWidget(m_field, 1);
    m_suggest->setObjectName(u"suggestPassword"_s);
    m_suggest->setIcon(Icons::icon(glyphs::dice, theme::primary, 18));
    // Only asks for a suggestion; the chosen text comes in through applySuggestion().
    connect(m_suggest, &QPushButton::clicked, this, &MemoPasswordSection::suggestRequested);
    fieldRow->addWidget(m_suggest);
    column->addLayout(fieldRow);

    if (!m_isNew) {
        m_form = new QWidget(this);
        m_form->setObjectName(u"newPasswordForm"_s);
        auto *form = new QVBoxLayout(m_form);
        form->setContentsMargins(0, 4, 0, 0);
        m_newLabel = new QLabel(m_form);
        m_newLabel->setProperty("role", u"fieldLabel"_s);
        form->addWidget(m_newLabel);
        m_newField = new QLineEdit(m_form);
        m_newField->setObjectName(u"newPasswordField"_s);
        m_newEye = m_newField->addAction(QIcon(), QLineEdit::TrailingPosition);
        connect(m_newEye, &QAction::triggered, this, [this] {
            m_newObscured = !m_newObscured;
            refresh();
        });
        form->addWidget(m_newField);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        m_cancel = new QPushButton(m_form);
        m_cancel->setObjectName(u"cancelPasswordChange"_s);
        connect(m_cancel, &QPushButton::clicked, this, &MemoPasswordSection::cancelEditPassword);
        buttons->addWidget(m_cancel);
        m_saveChange = new QPushButton(m_form);
        m_saveChange->setObjectName(u"savePasswordChange"_s);
        m_saveChange->setProperty("variant", u"primary"_s);
        connect(m_saveChange, &QPushButton::clicked, this, &MemoPasswordSection::confirmEditPassword);
        connect(m_newField, &QLineEdit::returnPressed, this, &MemoPasswordSection::confirmEditPassword);
        buttons->addWidget(m_saveChange);
        form->addLayout(buttons);
        column->addWidget(m_form);
    }
    connect(&m_l10n, &LocalizationContext::languageChanged, this, &MemoPasswordSection::retranslate);
    // Has to come last: it sets texts on the widgets built above, and its closing refresh() hides
    // the form and sets the first echo mode.
    retranslate();
}

QString MemoPasswordSection::passwordToSave() const
{
    if (m_isNew)
        return m_field->text();
    // With "a" stored and "b" typed but not confirmed, this gives "b" while savedPassword() still
    // gives "a".
    return m_editing ? m_newField->text() : m_saved;
}

QCoro::Task<bool> MemoPasswordSection::authorized()
{
    if (!m_hooks.authorize)
        co_return true;
    QPointer<MemoPasswordSection> self(this);
    // The widget may be destroyed while the hook waits, so no member may be read after this line
    // until self has been tested.
    const bool granted = co_await m_hooks.authorize();
    // A refusal is told here, once for every caller; a screen that went away tells nothing.
    if (self && !granted && m_hooks.showMessage)
        m_hooks.showMessage(NotesTexts::of(m_l10n.tr()).passwordNotVerified());
    // A destroyed section counts as a refusal, so callers stop as well.
    co_return self &&granted;
}

QCoro::Task<void> MemoPasswordSection::toggleReveal()
{
    // Hiding needs no authorisation and finishes without waiting.
    if (!m_obscured) {
        m_obscured = true;
        refresh();
        co_return;
    }
    QPointer<MemoPasswordSection> self(this);
    const bool granted = co_await authorized();
    // The test inside authorized() covers only its own body; this coroutine resumes separately and
    // needs its own before using members.
    if (!self || !granted)
        co_return;
    m_obscured = false;
    refresh();
}

QCoro::Task<void> MemoPasswordSection::copyPassword()
{
    QPointer<MemoPasswordSection> self(this);
    const bool granted = co_await authorized();
    if (!self || !granted)
        co_return;
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    // Copies m_saved, so text still being typed in the form does not reach the clipboard from
    // here.
    copyPasswordAndTell(m_clipboard, m_saved, t, m_hooks.showMessage, lcPasswordSection());
}

QCoro::Task<void> MemoPasswordSection::startEditPassword()
{
    if (m_isNew)
        co_return;
    QPointer<MemoPasswordSection> self(this);
    const bool granted = co_await authorized();
    if (!self || !granted)
        co_return;
    // The form starts from the stored password in clear, which is why the authorisation has to
    // come before this line.
    m_newField->setText(m_saved);
    m_editing = true;
    m_newObscured = false;
    refresh();
    m_newField->setFocus();
}

void MemoPasswordSection::confirmEditPassword()
{
    // Ignored unless a change is open, so a second call cannot act on the leftover text of a
    // closed form.
    if (!m_editing)
        return;
    // The confirmed text becomes the new baseline for copying, revealing and a later cancel, and
    // goes behind bullets even if the old one was shown. An empty text is accepted too.
    m_saved = m_newField->text();
    m_field->setText(m_saved);
    m_editing = false;
    m_obscured = true;
    refresh();
}

void MemoPasswordSection::cancelEditPassword()
{
    if (!m_editing)
        return;
    // Overwrites the rejected text; with m_editing false, passwordToSave() falls back to m_saved.
    m_newField->setText(m_saved);
    m_editing = false;
    m_obscured = true;
    refresh();
}

void MemoPasswordSection::applySuggestion(const QString &password)
{
    if (m_isNew) {
        m_field->setText(password);
        return;
    }
    // No authorisation is asked, because the suggestion replaces the form's text and nothing
    // stored is revealed. m_saved and m_field change only on confirmation.
    m_newField->setText(password);
    m_editing = true;
    m_newObscured = false;
    refresh();
}

// Derives the look from the flags and the language without changing either, so it can be called
// again at will after any change.
void MemoPasswordSection::refresh()
{
    const AppLocalizations &tr = m_l10n.tr();
    m_field->setEchoMode(m_obscured ? QLineEdit::Password : QLineEdit::Normal);
    // Bullets cannot be selected or copied; only a password shown in clear can be.
    m_eye->setIcon(
        Icons::icon(m_obscured ? Icons::Glyph::visibility : Icons::Glyph::visibilityOff, theme::secondaryText, 20));
    m_eye->setText(m_obscured ? tr.showPassword() : tr.hidePassword());
    m_eye->setToolTip(m_eye->text());
    if (m_form) {
        m_form->setVisible(m_editing);
        m_newField->setEchoMode(m_newObscured ? QLineEdit::Password : QLineEdit::Normal);
        m_newEye->setIcon(Icons::icon(m_newObscured ? Icons::Glyph::visibility : Icons::Glyph::visibilityOff,
                                      theme::secondaryText, 20));
        m_newEye->setText(m_newObscured ? tr.showPassword() : tr.hidePassword());
        m_newEye->setToolTip(m_newEye->text());
    }
}

void MemoPasswordSection::retranslate()
{
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    const AppLocalizations &tr = m_l10n.tr();
    m_label->setText(tr.password());
    m_field->setPlaceholderText(t.enterPassword());
    m_field->setAccessibleName(tr.password());
    m_suggest->setText(t.suggest());
    m_suggest->setAccessibleName(t.suggest());
    // m_edit and m_copy are created together, so one test covers both.
    if (m_edit) {
        m_edit->setText(t.edit());
        m_edit->setAccessibleName(t.editPassword());
        m_copy->setText(t.copy());
        m_copy->setAccessibleName(t.copyPassword());
        m_copy->setAccessibleDescription(t.copiedClears(ClipboardGuard::clearAfterSeconds));
    }
    if (m_form) {
        m_newLabel->setText(t.newPassword());
        m_newField->setPlaceholderText(t.enterPassword());
        m_newField->setAccessibleName(t.newPassword());
        m_cancel->setText(tr.cancel());
        m_saveChange->setText(t.saveChange());
    }
    // The texts of the eyes depend on the flags as well as the language, so refresh() sets them.
    refresh();
}

void copyPasswordAndTell(ClipboardGuard &clipboard, const QString &password, const NotesTexts &texts,
                         const std::function<void(const QString &)> &tell, const QLoggingCategory &category)
{
    try {
        clipboard.copySensitive(password);
    } catch (const std::exception &error) {
        qCWarning(category) << "the clipboard refused the password:" << error.what();
        if (tell)
            tell(texts.changeFailed(QString::fromUtf8(error.what())));
        // Leaving here keeps the success message from following a failed copy.
        return;
    }
    if (tell)
        tell(texts.copiedClears(ClipboardGuard::clearAfterSeconds));
}

} // namespace zevrin
