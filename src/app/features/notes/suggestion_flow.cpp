/*
 * Leads the user from a password rule to a suggested password and returns it only when it is to be
 * filled in. run() checks the rule, asks for the base word if the rule does not store it,
 * generates the password and passes it to showSheet(), whose answer decides between copying,
 * applying and nothing. A missing rule or a failed generation ends in an offer to open the rule
 * screen. Each dialog is awaited, so the parent widget may be gone afterwards and is tracked by a
 * QPointer.
 */
#include "features/notes/suggestion_flow.h"

#include "base/await_finished.h"
#include "base/log_categories.h"
#include "core/password/password_suggester.h"
#include "core/util/clipboard_guard.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/sheet_handle.h"
#include "shared_ui/text_prompt_dialog.h"
#include "shared_ui/theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

[[nodiscard]] QCoro::Task<SuggestionFlow::SheetAnswer>
showSheet(QWidget *parent, const NotesTexts &t, const SuggestContext &context, const SuggestResult &result)
{
    // A scripted answer replaces the sheet altogether: no dialog is built.
    if (std::optional<SuggestionFlow::SheetAnswer> scripted = ScriptedPrompts::take<SuggestionFlow>(parent))
        co_return *scripted;
    // The dialog is a child of parent and dies with it, possibly during the wait below, so it is
    // held by a QPointer.
    QPointer<QDialog> sheet = new QDialog(parent);
    sheet->setObjectName(u"suggestSheet"_s);
    sheet->setWindowTitle(t.suggestedPassword());
    sheet->setMinimumWidth(380);
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 12, 24, 20);
    column->setSpacing(8);
    column->addWidget(makeSheetHandle(sheet), 0, Qt::AlignHCenter);
    auto *title = new QLabel(t.suggestedPassword(), sheet);
    title->setFont(theme::font(17, QFont::Bold));
    column->addWidget(title);
    auto *basis = new QLabel(t.ruleBasedSite(context.siteToken, context.year, context.month), sheet);
    basis->setProperty("role", u"secondary"_s);
    column->addWidget(basis);
    auto *password = new QLabel(result.password, sheet);
    password->setObjectName(u"suggestedPassword"_s);
    password->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont big = theme::font(26, QFont::Bold);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    password->setFont(big);
    column->addWidget(password);
    if (result.adjusted) {
        auto *note = new QLabel(t.adjustedSlightly(), sheet);
        note->setProperty("box", u"warning"_s);
        note->setWordWrap(true);
        column->addWidget(note);
    }
    auto *buttons = new QHBoxLayout;
    auto *copy = new QPushButton(Icons::icon(glyphs::copy, theme::text, 18), t.copy(), sheet);
    auto *apply = new QPushButton(t.apply(), sheet);
    apply->setProperty("variant", u"primary"_s);
    buttons->addWidget(copy, 1);
    buttons->addWidget(apply, 1);
    column->addLayout(buttons);
    // Shared by both button handlers and this coroutine. It starts as dismissed, so closing the
    // sheet in any way other than its two buttons needs no handler. Each handler writes the answer
    // before accept(), because that call finishes the dialog and can resume the coroutine.
    auto answer = std::make_shared<SuggestionFlow::SheetAnswer>(SuggestionFlow::SheetAnswer::dismissed);
    QObject::connect(copy, &QPushButton::clicked, sheet, [sheet = sheet.data(), answer] {
        *answer = SuggestionFlow::SheetAnswer::copy;
        sheet->accept();
    });
    QObject::connect(apply, &QPushButton::clicked, sheet, [sheet = sheet.data(), answer] {
        *answer = SuggestionFlow::SheetAnswer::apply;
        sheet->accept();
    });
    // open() returns at once instead of running a nested event loop; the wait happens in the next
    // statement.
    sheet->open();
    co_await awaitFinished<QDialog>(sheet.data(), &QDialog::finished);
    if (sheet)
        sheet->deleteLater();
    co_return *answer;
}

} // namespace

// An empty result means there is nothing to fill in: the user cancelled, the rule was unusable, or
// the password was copied instead.
QCoro::Task<std::optional<SuggestionFlow::Applied>> SuggestionFlow::run(QWidget *parent, Inputs inputs)
{
    QPointer<QWidget> self(parent);
    const NotesTexts &t = NotesTexts::of(inputs.l10n.tr());
    // Captures by reference, which holds because run() awaits it in place and its frame, with the
    // lambda and the inputs, lives on until then.
    const auto askToDefine = [&]() -> QCoro::Task<void> {
        ConfirmOptions options{.title = t.defineRuleFirst(),
                               .text = t.ruleInfo(),
                               .cancelLabel = inputs.l10n.tr().cancel(),
                               .acceptLabel = t.createRule(),
                               .destructive = false};
        const bool create = co_await askConfirmation(parent, std::move(options));
        if (create && inputs.openRuleScreen)
            inputs.openRuleScreen();
    };

    if (!inputs.rule || !inputs.rule->isDefined()) {
        QCoro::Task<void> ask = askToDefine();
        co_await ask;
        co_return std::nullopt;
    }
    // Stays empty when the rule stores its own base word.
    std::optional<QString> baseWord;
    if (!inputs.rule->storeBase) {
        TextPromptDialog::Options options{.title = t.enterBaseWord(),
                                          .message = {},
                                          .text = {},
                                          .hint = t.baseWordHint(),
                                          .cancelLabel = inputs.l10n.tr().cancel(),
                                          .acceptLabel = t.suggest(),
                                          .maxLength = 0,
                                          .digitsKeyboard = false,
                                          .check = {}};
        const std::optional<QString> typed = co_await prompt(parent, std::move(options));
        // Cancelling and entering only spaces both end the flow; " oak " goes on as "oak".
        if (!self || !typed || typed->trimmed().isEmpty())
            co_return std::nullopt;
        baseWord = typed->trimmed();
    }
    // Built once and used for the generation, the text on the sheet and the returned result, so
    // all three agree on year and month.
    const SuggestContext context = SuggestContext::fromEntry(inputs.title.trimmed(), inputs.site.trimmed(),
                                                             inputs.ruleYear, inputs.ruleMonth, inputs.clock);
    std::optional<SuggestResult> result;
    try {
        result = PasswordSuggester::generate(*inputs.rule, context, baseWord);
    } catch (const std::exception &error) {
        qCInfo(lcSuggest) << "the rule gave no suggestion:" << error.what();
    }
    // An exception and an empty result from the generator are treated alike.
    if (!result) {
        QCoro::Task<void> ask = askToDefine();
        co_await ask;
        co_return std::nullopt;
    }
    if (!self)
        co_return std::nullopt;
    const SheetAnswer answer = co_await showSheet(parent, t, context, *result);
    if (!self)
        co_return std::nullopt;
    // The message follows copySensitive() inside the try block, so it appears only when the
    // clipboard took the password.
    if (answer == SheetAnswer::copy) {
        try {
            inputs.clipboard.copySensitive(result->password);
            if (inputs.showMessage)
                inputs.showMessage(t.copiedClears(ClipboardGuard::clearAfterSeconds));
        } catch (const std::exception &error) {
            qCWarning(lcSuggest) << "the clipboard refused the suggestion:" << error.what();
        }
        co_return std::nullopt;
    }
    // Year and month travel with the password so the caller knows which period it was generated
    // for.
    if (answer == SheetAnswer::apply)
        co_return Applied{.password = result->password, .year = context.year, .month = context.month};
    co_return std::nullopt;
}

} // namespace zevrin
