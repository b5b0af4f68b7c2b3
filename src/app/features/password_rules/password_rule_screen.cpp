/*
 * Edits a password rule as a working copy held by the widgets, the segment model and the members
 * m_storeBase and m_upperPos. The constructor loads the vault's rule or the defaults, build()
 * makes the widgets without their texts, and retranslate() fills those in. Edits lead to
 * refreshPreview(), which renders workingRule() for a sample site and month. save() hands the
 * result of workingRule() to the vault and closes the screen on success, while the back button and
 * Escape only emit closeRequested and save nothing.
 */
#include "features/password_rules/password_rule_screen.h"

#include "base/log_categories.h"
#include "core/password/password_suggester.h"
#include "core/util/clock.h"
#include "features/password_rules/rule_segment_delegate.h"
#include "features/password_rules/rule_segment_model.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/launch.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/screen_shortcut.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/text_prompt_dialog.h"
#include "shared_ui/theme.h"
#include "state/vault_controller.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// Chip i stands for kPositions[i]. The label array in retranslate() has to follow the same order,
// or a chip would set a different position from the one it names.
constexpr CasePos kPositions[] = {CasePos::none, CasePos::front, CasePos::middle, CasePos::end};

// The preview's sample month: taken once, the first time a preview is drawn, for the whole run.
const SuggestContext &sampleContext(const Clock &clock)
{
    // A function-local static is initialised on the first call alone, so later calls return this
    // value without reading their clock. The reference captured by the lambda is used at once and
    // not kept.
    static const SuggestContext context = [&clock] {
        const QDate today = clock.now().date();
        return SuggestContext{.siteToken = u"facebook"_s, .year = today.year(), .month = today.month()};
    }();
    return context;
}

} // namespace

// The order of steps matters. The segment model must exist before build() gives it to the list and
// the delegate, and m_storeBase must be loaded before build() sets the checkbox from it. The base
// word has to wait until build() has made its field. Without a stored rule the screen starts with
// the default segments, a stored base and no capital.
PasswordRuleScreen::PasswordRuleScreen(VaultController &vault, LocalizationContext &l10n, const Clock &clock,
                                       QWidget *parent)
    : QWidget(parent), m_vault(vault), m_l10n(l10n), m_clock(clock), m_segments(nullptr)
{
    setObjectName(u"passwordRuleScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"QWidget#passwordRuleScreen { background: %1; }"_s.arg(theme::pageBackground.name()));
    const std::optional<PasswordRule> &stored = m_vault.vault().passwordRule;
    m_segments = new RuleSegmentModel(stored ? stored->segments : PasswordRule::defaultSegments(), this);
    if (stored) {
        m_storeBase = stored->storeBase;
        m_upperPos = stored->upperPos;
    }
    build();
    if (stored)
        m_base->setText(stored->base);
    connect(m_segments, &RuleSegmentModel::segmentsChanged, this, &PasswordRuleScreen::refreshPreview);
    // The list connected its own reset to this signal in build(), so it runs first and throws away
    // its open editors; this connection then opens new ones. Connected the other way round, the
    // fresh editors would be lost.
    connect(m_segments, &RuleSegmentModel::modelReset, this, &PasswordRuleScreen::reopenEditors);
    connect(&m_l10n, &LocalizationContext::languageChanged, this, &PasswordRuleScreen::retranslate);
    retranslate();
    reopenEditors();
}

PasswordRuleScreen::~PasswordRuleScreen() = default;

// Makes and connects the widgets but sets no translated text. Signals that lead to
// refreshPreview() must not fire in here before the preview labels exist near the end.
void PasswordRuleScreen::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 12, 12, 8);
    auto *back = new QPushButton(Icons::icon(glyphs::arrowBack, theme::text, 20), QString(), bar);
    back->setObjectName(u"ruleBack"_s);
    back->setProperty("variant", u"text"_s);
    connect(back, &QPushButton::clicked, this, &PasswordRuleScreen::closeRequested);
    barRow->addWidget(back);
    m_heading = new QLabel(bar);
    m_heading->setFont(theme::font(20, QFont::Bold));
    barRow->addWidget(m_heading, 1);
    m_save = new QPushButton(bar);
    m_save->setObjectName(u"saveRule"_s);
    m_save->setProperty("variant", u"text"_s);
    connect(m_save, &QPushButton::clicked, this, [this] { launch(this, save()); });
    barRow->addWidget(m_save);
    outer->addWidget(bar);

    auto *page = new QScrollArea(this);
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 4, 20, 24);
    column->setSpacing(10);

    auto *infoBox = new QFrame(content);
    infoBox->setProperty("box", u"highlight"_s);
    auto *infoRow = new QHBoxLayout(infoBox);
    infoRow->setContentsMargins(12, 10, 12, 10);
    auto *infoIcon = new QLabel(infoBox);
    infoIcon->setPixmap(Icons::pixmap(glyphs::info, theme::primary, 20));
    infoIcon->setAlignment(Qt::AlignTop);
    infoRow->addWidget(infoIcon);
    m_info = new QLabel(infoBox);
    m_info->setWordWrap(true);
    infoRow->addWidget(m_info, 1);
    column->addWidget(infoBox);

    m_baseLabel = new QLabel(content);
    m_baseLabel->setProperty("role", u"fieldLabel"_s);
    column->addWidget(m_baseLabel);
    m_base = new QLineEdit(content);
    m_base->setObjectName(u"baseWordField"_s);
    m_base->setEchoMode(QLineEdit::Password);
    m_eye = m_base->addAction(QIcon(), QLineEdit::TrailingPosition);
    // retranslate() applies the flipped flag, since it sets the echo mode, icon and tooltip
    // together.
    connect(m_eye, &QAction::triggered, this, [this] {
        m_baseHidden = !m_baseHidden;
        retranslate();
    });
    connect(m_base, &QLineEdit::textChanged, this, &PasswordRuleScreen::refreshPreview);
    column->addWidget(m_base);
    m_dontStore = new QCheckBox(content);
    m_dontStore->setObjectName(u"dontStoreSwitch"_s);
    // Set before the connection is made: with a rule that does not store its base this emits
    // toggled, and setDontStore() would refresh a preview whose labels are still null.
    m_dontStore->setChecked(!m_storeBase);
    connect(m_dontStore, &QCheckBox::toggled, this, &PasswordRuleScreen::setDontStore);
    column->addWidget(m_dontStore);

    m_upperLabel = new QLabel(content);
    m_upperLabel->setProperty("role", u"fieldLabel"_s);
    column->addWidget(m_upperLabel);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    for (const CasePos position : kPositions) {
        auto *chip = new QPushButton(content);
        chip->setObjectName(u"upperChip_%1"_s.arg(static_cast<int>(position)));
        chip->setCheckable(true);
        chip->setStyleSheet(u"QPushButton { border-radius: 14px; padding: 5px 14px; } QPushButton:checked {"
                            u" background: %1; color: %2; border: 1px solid %2; font-weight: 600; }"_s.arg(
                                theme::primarySurface.name(), theme::primary.name()));
        // The clicked signal comes from the user and not from setChecked(), so setUpperPos() can
        // update the chips without being called again.
        connect(chip, &QPushButton::clicked, this, [this, position] { setUpperPos(position); });
        chips->addWidget(chip);
        m_upperChips << chip;
    }
    chips->addStretch(1);
    column->addLayout(chips);

    m_orderLabel = new QLabel(content);
    m_orderLabel->setProperty("role", u"fieldLabel"_s);
    column->addWidget(m_orderLabel);
    m_list = new QListView(content);
    m_list->setObjectName(u"segmentList"_s);
    m_list->setModel(m_segments);
    m_delegate = new RuleSegmentDelegate(*m_segments, m_l10n, m_list);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(u"QListView { background: transparent; }"_s);
    m_list->setDragEnabled(true);
    m_list->setAcceptDrops(true);
    m_list->setDropIndicatorShown(true);
    m_list->setDragDropMode(QAbstractItemView::DragDrop);
    // After a move action the view would delete the dragged rows itself. With a copy it leaves the
    // source alone, and the reordering is up to the model.
    m_list->setDefaultDropAction(Qt::CopyAction);
    // The option editors are opened by reopenEditors() and stay open, so no click or key has to
    // start editing.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for four cards with their gaps, plus 4 pixels. The list's vertical scroll bar is off
    // and the surrounding page does the scrolling, so a change in the number of rows needs a
    // change here.
    m_list->setFixedHeight(4 * (RuleSegmentDelegate::kCardHeight + RuleSegmentDelegate::kGap) + 4);
    connect(m_delegate, &RuleSegmentDelegate::fixedDigitsRequested, this,
            [this](int row) { launch(this, promptFixedDigits(row)); });
    // Reordering from the keyboard, for those who cannot drag.
    auto *up = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), m_list, m_list, [this] { moveCurrent(-1); });
    // Limits the shortcut to the list having the focus itself, so that Alt+Up pressed in another
    // field moves nothing.
    up->setContext(Qt::WidgetShortcut);
    auto *down = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), m_list, m_list, [this] { moveCurrent(1); });
    down->setContext(Qt::WidgetShortcut);
    column->addWidget(m_list);

    auto *previewBox = new QFrame(content);
    previewBox->setObjectName(u"previewCard"_s);
    previewBox->setProperty("box", u"card"_s);
    auto *previewColumn = new QVBoxLayout(previewBox);
    previewColumn->setContentsMargins(16, 12, 16, 14);
    m_previewCaption = new QLabel(previewBox);
    m_previewCaption->setProperty("role", u"secondary"_s);
    m_previewCaption->setFont(theme::font(12));
    previewColumn->addWidget(m_previewCaption);
    m_preview = new QLabel(previewBox);
    m_preview->setObjectName(u"rulePreview"_s);
    m_preview->setFont(theme::font(26, QFont::Bold));
    m_preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    previewColumn->addWidget(m_preview);
    column->addWidget(previewBox);
    column->addStretch(1);
    page->setWidget(content);
    outer->addWidget(page, 1);

    connect(new ScreenShortcut(QKeySequence(Qt::Key_Escape), this), &ScreenShortcut::activated, this,
            &PasswordRuleScreen::closeRequested);
    // Disabling the save button does not stop this shortcut; the m_busy test in save() does.
    connect(new ScreenShortcut(QKeySequence::Save, this), &ScreenShortcut::activated, this,
            [this] { launch(this, save()); });
}

// Besides the texts this applies m_baseHidden and m_upperPos to their widgets, so it can be called
// at any time after build() without losing an edit.
void PasswordRuleScreen::retranslate()
{
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    const AppLocalizations &tr = m_l10n.tr();
    m_heading->setText(t.passwordRule());
    setAccessibleName(t.passwordRule());
    m_save->setText(t.save());
    m_info->setText(t.ruleInfo());
    m_baseLabel->setText(t.baseWord());
    m_base->setPlaceholderText(t.baseWordHint());
    m_base->setAccessibleName(t.baseWord());
    m_base->setEchoMode(m_baseHidden ? QLineEdit::Password : QLineEdit::Normal);
    // The icon shows what a click will do, not the present state: a hidden word gets the
    // visibility glyph.
    m_eye->setIcon(
        Icons::icon(m_baseHidden ? Icons::Glyph::visibility : Icons::Glyph::visibilityOff, theme::secondaryText, 20));
    m_eye->setText(m_baseHidden ? tr.showPassword() : tr.hidePassword());
    m_eye->setToolTip(m_eye->text());
    m_dontStore->setText(t.dontStore());
    m_upperLabel->setText(t.uppercasePosition());
    const QString labels[] = {t.caseNone(), t.caseFront(), t.caseMiddle(), t.caseEnd()};
    for (int i = 0; i < m_upperChips.size(); ++i) {
        m_upperChips[i]->setText(labels[i]);
        m_upperChips[i]->setAccessibleName(t.uppercasePositionChoice(labels[i]));
        m_upperChips[i]->setChecked(kPositions[i] == m_upperPos);
    }
    m_orderLabel->setText(t.compositionOrder());
    m_list->setAccessibleName(t.compositionOrder());
    m_list->setAccessibleDescription(t.ruleSegmentsDescription());
    reopenEditors();
    refreshPreview();
}

// Closing first is what gives a new editor, as openPersistentEditor() would keep one that is
// already open. Closing a row that has none does nothing, so this also serves the first opening.
void PasswordRuleScreen::reopenEditors()
{
    for (int row = 0; row < m_segments->rowCount(); ++row) {
        const QModelIndex index = m_segments->index(row);
        m_list->closePersistentEditor(index);
        m_list->openPersistentEditor(index);
    }
}

// Without a current item the row is -1 and nothing moves. At the ends the move is refused instead
// of wrapping: with four rows, row 3 and delta 1 give 4, which is out of range.
void PasswordRuleScreen::moveCurrent(int delta)
{
    const int row = m_list->currentIndex().row();
    if (row < 0)
        return;
    const int to = row + delta;
    if (to < 0 || to >= m_segments->rowCount())
        return;
    m_segments->moveSegment(row, to);
    // The selection follows the segment, so pressing the shortcut again moves the same one
    // further.
    m_list->setCurrentIndex(m_segments->index(to));
}

// Builds a new rule from the current state of the screen on each call; preview and save both use
// it, so they agree on all but an unstored base word.
PasswordRule PasswordRuleScreen::workingRule() const
{
    PasswordRule rule;
    rule.segments = m_segments->segments();
    // A base word that is not to be stored never leaves the screen.
    rule.base = m_storeBase ? m_base->text().trimmed() : QString();
    rule.storeBase = m_storeBase;
    rule.upperPos = m_upperPos;
    rule.minLength = 8;
    rule.enforceMix = true;
    return rule;
}

QString PasswordRuleScreen::previewText() const
{
    return m_preview->text();
}

void PasswordRuleScreen::refreshPreview()
{
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    const SuggestContext &sample = sampleContext(m_clock);
    // The month is padded to two digits, so month 3 reads 03.
    m_previewCaption->setText(t.preview() + u" · "_s + t.previewSample() + QString::number(sample.year) + u"-"_s +
                              u"%1"_s.arg(sample.month, 2, 10, QLatin1Char('0')));
    try {
        // The typed word is passed separately because workingRule() leaves the base empty when it
        // is not to be stored; the preview can still show it in use.
        m_preview->setText(PasswordSuggester::generate(workingRule(), sample, m_base->text().trimmed()).password);
    } catch (const std::exception &error) {
        qCDebug(lcRuleScreen) << "no preview:" << error.what();
        // A half-finished rule may make the generator throw. That is normal while typing, so the
        // preview shows a dash and the log entry is only a debug one.
        m_preview->setText(u"—"_s);
    }
}

// Serves both the checkbox and direct callers. For a direct call setChecked() emits toggled and
// enters this method once more; by then the box agrees with the argument, so it ends there.
void PasswordRuleScreen::setDontStore(bool dontStore)
{
    m_storeBase = !dontStore;
    if (m_dontStore->isChecked() != dontStore)
        m_dontStore->setChecked(dontStore);
    refreshPreview();
}

void PasswordRuleScreen::setUpperPos(CasePos position)
{
    m_upperPos = position;
    // Sets each chip, including the clicked one: a click on the chip already chosen has just
    // unchecked it, and this checks it again.
    for (int i = 0; i < m_upperChips.size(); ++i)
        m_upperChips[i]->setChecked(kPositions[i] == position);
    refreshPreview();
}

// Typing "12a-34" stores "1234". The comparison is with ASCII characters, so digits of other
// scripts are dropped too, which QChar::isDigit() would let through.
void PasswordRuleScreen::applyFixedDigits(int row, const QString &typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c >= u'0' && c <= u'9')
            digits += c;
    if (digits.isEmpty())
        return;
    m_segments->updateSegment(row, {.digitMode = DigitMode::fixed, .fixedDigits = digits});
}

QCoro::Task<void> PasswordRuleScreen::promptFixedDigits(int row)
{
    // The row comes from an editor's signal or a direct caller, and segmentAt() is called with it
    // below, so it is checked before the dialog is built.
    if (row < 0 || row >= m_segments->rowCount())
        co_return;
    QPointer<PasswordRuleScreen> self(this);
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    TextPromptDialog::Options options{.title = t.digitsFixed(),
                                      .message = {},
                                      .text = m_segments->segmentAt(row).fixedDigits,
                                      .hint = u"1234"_s,
                                      .cancelLabel = m_l10n.tr().cancel(),
                                      .acceptLabel = t.save(),
                                      .maxLength = 8,
                                      .digitsKeyboard = true,
                                      .check = {}};
    const std::optional<QString> typed = co_await prompt(this, std::move(options));
    // The screen may be gone by the time the dialog is answered, and an empty optional means there
    // is no text to apply.
    if (!self || !typed)
        co_return;
    applyFixedDigits(row, *typed);
}

// Saves once at a time. On failure the screen stays open with its edits and can save again; on
// success it reports and asks to be closed.
QCoro::Task<void> PasswordRuleScreen::save()
{
    // Nothing suspends between this test and setting the flag, so a second call on the same thread
    // cannot slip in between.
    if (m_busy)
        co_return;
    QPointer<PasswordRuleScreen> self(this);
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    m_busy = true;
    m_save->setEnabled(false);
    try {
        // The rule is built before the coroutine suspends, so edits made during the save are not
        // part of it.
        co_await m_vault.savePasswordRule(workingRule());
    } catch (const std::exception &error) {
        qCWarning(lcRuleScreen) << "saving the rule failed:" << error.what();
        // The failure is logged in any case, but the message and the button need a living screen.
        if (self) {
            Snackbar::of(this)->showMessage(t.changeFailed(QString::fromUtf8(error.what())));
            m_busy = false;
            m_save->setEnabled(true);
        }
        co_return;
    }
    if (!self)
        co_return;
    m_busy = false;
    m_save->setEnabled(true);
    Snackbar::of(this)->showMessage(t.ruleSaved());
    Q_EMIT closeRequested();
}

} // namespace zevrin
