/*
 * Shows a memo's edit history as a scrolling list, with buttons to view or copy the old password
 * where a record holds one. Both buttons start a coroutine that first waits for authorized(), and
 * the password is shown or copied only when that grants it. The sheet may be closed during that
 * wait, so each coroutine holds a guarded pointer to it and checks that before using members
 * again. Messages and the authorization itself come from the hooks given by the caller.
 */
#include "features/notes/memo_history_sheet.h"

#include "base/log_categories.h"
#include "core/util/clipboard_guard.h"
#include "features/notes/memo_password_section.h"
#include "l10n/date_formats.h"
#include "l10n/l10n_helpers.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/launch.h"
#include "shared_ui/sheet_handle.h"
#include "shared_ui/theme.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

// The rows are built once from the history passed in, so edits made while the sheet is open don't
// appear in it.
MemoHistorySheet::MemoHistorySheet(LocalizationContext &l10n, ClipboardGuard &clipboard, QList<EditRecord> history,
                                   Hooks hooks, QWidget *parent)
    : QDialog(parent), m_l10n(l10n), m_clipboard(clipboard), m_hooks(std::move(hooks))
{
    const NotesTexts &t = NotesTexts::of(l10n.tr());
    setObjectName(u"historySheet"_s);
    setWindowTitle(t.updateHistory());
    setMinimumSize(420, 360);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 16);
    column->addWidget(makeSheetHandle(this), 0, Qt::AlignHCenter);
    auto *title = new QLabel(t.updateHistory(), this);
    title->setFont(theme::font(18, QFont::Bold));
    column->addWidget(title);

    auto *scroll = new QScrollArea(this);
    // Lets the list follow the width of the scroll area, which the word-wrapped lines need in
    // order to break at the visible edge.
    scroll->setWidgetResizable(true);
    // Created without a parent because setWidget() below takes ownership.
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(10);
    // Walks the list from its end, so the record appended last stands at the top.
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        const EditRecord &record = *it;
        auto *line = new QLabel(lineText(l10n, record), list);
        line->setObjectName(u"historyLine"_s);
        line->setWordWrap(true);
        rows->addWidget(line);
        // Only records that carry an old password get the extra row; the others are a single line.
        if (record.oldPassword) {
            // Copied so that the button handlers own their text: the history list is a constructor
            // parameter and is gone by the time a button is clicked.
            const QString old = *record.oldPassword;
            auto *row = new QHBoxLayout;
            row->setContentsMargins(12, 0, 0, 0);
            auto *label = new QLabel(t.previousPassword(), list);
            label->setProperty("role", u"secondary"_s);
            row->addWidget(label);
            row->addStretch(1);
            auto *view = new QPushButton(t.view(), list);
            view->setObjectName(u"viewOldPassword"_s);
            view->setProperty("variant", u"text"_s);
            view->setAccessibleName(t.viewPreviousPassword());
            connect(view, &QPushButton::clicked, this, [this, old] { launch(this, viewOldPassword(old)); });
            row->addWidget(view);
            auto *copy = new QPushButton(t.copy(), list);
            copy->setObjectName(u"copyOldPassword"_s);
            copy->setProperty("variant", u"text"_s);
            copy->setAccessibleName(t.copyPreviousPassword());
            connect(copy, &QPushButton::clicked, this, [this, old] { launch(this, copyOldPassword(old)); });
            row->addWidget(copy);
            rows->addLayout(row);
        }
    }
    // Takes up the spare height, so a short history stays at the top instead of spreading out.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

// Builds the moment of the edit, a dot, and the labels of the changed fields in stored order. A
// record with two fields gives the date, the dot and two labels joined by a comma.
QString MemoHistorySheet::lineText(const LocalizationContext &l10n, const EditRecord &record)
{
    QStringList names;
    for (const QString &field : record.fields)
        names << L10nHelpers::fieldLabel(l10n.tr(), field);
    const QString when = DateFormats::format(record.at.toDateTime(), u"yMdHm"_s, l10n.languageCode());
    return when + u"  ·  "_s + names.join(u", "_s);
}

QCoro::Task<bool> MemoHistorySheet::authorized()
{
    // Without an authorize hook there is nothing to ask, and access is granted.
    if (!m_hooks.authorize)
        co_return true;
    QPointer<MemoHistorySheet> self(this);
    const bool granted = co_await m_hooks.authorize();
    // A refusal is told here, once for every caller; a screen that went away tells nothing.
    if (self && !granted && m_hooks.showMessage)
        m_hooks.showMessage(NotesTexts::of(m_l10n.tr()).passwordNotVerified());
    // A grant that arrives after the sheet has gone counts as a refusal, so true means both
    // granted and still open.
    co_return self &&granted;
}

// The password is taken by value, so the coroutine keeps its own copy across the wait; a reference
// into the button's handler could dangle.
QCoro::Task<void> MemoHistorySheet::viewOldPassword(QString password)
{
    QPointer<MemoHistorySheet> self(this);
    const bool granted = co_await authorized();
    if (!self || !granted)
        co_return;
    // The texts are fetched after the wait, so a language change in the meantime is respected.
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    auto *dialog = new QDialog(this);
    dialog->setObjectName(u"oldPasswordDialog"_s);
    // The dialog deletes itself when closed, since open() returns at once and nothing here waits
    // for the result.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(t.previousPassword());
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    auto *title = new QLabel(t.previousPassword(), dialog);
    title->setFont(theme::font(18, QFont::Bold));
    column->addWidget(title);
    auto *text = new QLabel(password, dialog);
    text->setObjectName(u"oldPasswordText"_s);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFont(theme::font(16, QFont::DemiBold));
    column->addWidget(text);
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *close = buttons->addButton(m_l10n.tr().close(), QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    column->addWidget(buttons);
    dialog->open();
}

// Asks for authorization on each click; an earlier grant isn't remembered by the sheet.
QCoro::Task<void> MemoHistorySheet::copyOldPassword(QString password)
{
    QPointer<MemoHistorySheet> self(this);
    const bool granted = co_await authorized();
    if (!self || !granted)
        co_return;
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    // Copying and the message about it are left to the helper from the password section, which
    // receives the clipboard guard and the sheet's message hook.
    copyPasswordAndTell(m_clipboard, password, t, m_hooks.showMessage, lcHistory());
}

} // namespace zevrin
