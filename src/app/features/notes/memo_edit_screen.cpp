#include "features/notes/memo_edit_screen.h"

#include "base/log_categories.h"
#include "core/util/clock.h"
#include "core/util/hashtag.h"
#include "core/util/site_url.h"
#include "data/models/uuid.h"
#include "features/notes/memo_attachment_panel.h"
#include "features/notes/memo_event_panel.h"
#include "features/notes/memo_history_sheet.h"
#include "features/notes/memo_password_section.h"
#include "features/notes/notes_navigator.h"
#include "features/notes/suggestion_flow.h"
#include "l10n/date_formats.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "l10n/schedule/schedule_texts.h"
#include "ports/url_launcher.h"
#include "shared_ui/category_picker_field.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/entry_tag_chips.h"
#include "shared_ui/hashtag_editing_controller.h"
#include "shared_ui/launch.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/screen_shortcut.h"
#include "shared_ui/search_reveal.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/theme.h"
#include "state/vault_controller.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

constexpr MemoEditScreen::Panel kPanels[] = {MemoEditScreen::Panel::site, MemoEditScreen::Panel::photo,
                                             MemoEditScreen::Panel::event, MemoEditScreen::Panel::file};

QLabel *requiredLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setProperty("role", u"fieldLabel"_s);
    label->setTextFormat(Qt::RichText);
    return label;
}

QString withRequiredMark(const QString &text)
{
    return text.toHtmlEscaped() + u"<span style=\"color:%1\"> *</span>"_s.arg(theme::error.name());
}

} // namespace

MemoEditScreen::MemoEditScreen(NotesServices &services, NotesNavigator *navigator, std::optional<PasswordEntry> entry,
                               const QString &query, QWidget *parent)
    : QWidget(parent), m_s(services), m_navigator(navigator), m_entry(std::move(entry)),
      m_newId(m_entry ? m_entry->id : newUuid()), m_draft(m_entry ? m_entry->attachments : QList<Attachment>{})
{
    setObjectName(u"memoEditScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"QWidget#memoEditScreen { background: %1; }"_s.arg(theme::pageBackground.name()));
    if (m_entry) {
        m_categoryId = m_entry->categoryId;
        m_ruleYear = m_entry->ruleYear;
        m_ruleMonth = m_entry->ruleMonth;
    }
    build();
    connect(&m_s.l10n, &LocalizationContext::languageChanged, this, &MemoEditScreen::retranslate);
    retranslate();

    connect(new ScreenShortcut(QKeySequence::Save, this), &ScreenShortcut::activated, this,
            [this] { launch(this, save()); });
    connect(new ScreenShortcut(QKeySequence(Qt::Key_Escape), this), &ScreenShortcut::activated, this,
            [this] { launch(this, requestClose()); });

    if (m_entry) {
        if (!m_entry->url.isEmpty() || !m_entry->userId.isEmpty())
            m_sitePanel->show();
        for (const Attachment &a : m_entry->attachments) {
            if (a.kind == AttachmentKind::image)
                m_photos->show();
            else
                m_files->show();
        }
        if (m_entry->eventDate)
            m_event->show();
        for (int i = 0; i < 4; ++i)
            m_panelButtons[i]->setChecked(isPanelOpen(kPanels[i]));
    }
    m_title->setFocus();
    setQuery(query);
}

MemoEditScreen::~MemoEditScreen() = default;

std::optional<QString> MemoEditScreen::memoId() const
{
    return m_entry ? std::optional<QString>(m_entry->id) : std::nullopt;
}

void MemoEditScreen::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(u"editorBar"_s);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(20, 12, 12, 8);
    m_heading = new QLabel(bar);
    m_heading->setFont(theme::font(20, QFont::Bold));
    barRow->addWidget(m_heading, 1);
    if (m_entry) {
        m_delete = new QToolButton(bar);
        m_delete->setObjectName(u"deleteMemo"_s);
        m_delete->setIcon(Icons::icon(glyphs::bin, theme::error, 22));
        connect(m_delete, &QToolButton::clicked, this, [this] { launch(this, deleteMemo()); });
        barRow->addWidget(m_delete);
    }
    m_saveTop = new QPushButton(bar);
    m_saveTop->setObjectName(u"saveMemoTop"_s);
    m_saveTop->setProperty("variant", u"text"_s);
    connect(m_saveTop, &QPushButton::clicked, this, [this] { launch(this, save()); });
    barRow->addWidget(m_saveTop);
    outer->addWidget(bar);

    m_page = new QScrollArea(this);
    m_page->setObjectName(u"editorPage"_s);
    m_page->setWidgetResizable(true);
    m_page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(20, 8, 20, 24);
    m_column->setSpacing(8);

    m_titleLabel = requiredLabel(content);
    m_column->addWidget(m_titleLabel);
    m_title = new QLineEdit(m_entry ? m_entry->title : QString(), content);
    m_title->setObjectName(u"titleField"_s);
    m_column->addWidget(m_title);

    m_noteLabel = requiredLabel(content);
    m_column->addSpacing(4);
    m_column->addWidget(m_noteLabel);
    m_note = new QPlainTextEdit(content);
    m_note->setObjectName(u"noteField"_s);
    m_note->setTabChangesFocus(true);
    m_note->setStyleSheet(u"QPlainTextEdit { background: white; border: 1px solid %1; border-radius: 10px;"
                          u" padding: 6px 8px; } QPlainTextEdit:focus { border: 1.5px solid %2; }"_s.arg(
                              theme::outline.name(), theme::primary.name()));
    m_highlighter = new HashtagEditingController(m_note->document());
    m_note->setPlainText(m_entry ? m_entry->note : QString());
    connect(m_note, &QPlainTextEdit::textChanged, this, &MemoEditScreen::refreshNote);
    m_column->addWidget(m_note);
    m_tags = new EntryTagChips(content);
    m_column->addWidget(m_tags);

    m_password = new MemoPasswordSection(
        m_s.l10n, m_s.clipboard, !m_entry, m_entry ? m_entry->password : QString(),
        MemoPasswordSection::Hooks{.authorize = [this] { return authorize(); },
                                   .showMessage = [this](const QString &text) { showMessage(text); }},
        content);
    connect(m_password, &MemoPasswordSection::suggestRequested, this, [this] { launch(this, suggestPassword()); });
    m_column->addSpacing(4);
    m_column->addWidget(m_password);

    m_categoryLabel = new QLabel(content);
    m_categoryLabel->setProperty("role", u"fieldLabel"_s);
    m_column->addSpacing(4);
    m_column->addWidget(m_categoryLabel);
    m_category = new CategoryPickerField(m_s.l10n, m_s.vault, content);
    m_category->setCategoryId(m_categoryId);
    connect(m_category, &CategoryPickerField::categoryChanged, this,
            [this](const std::optional<QString> &id) { m_categoryId = id; });
    m_column->addWidget(m_category);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(6);
    const Icons::Glyph panelGlyphs[] = {glyphs::globe, glyphs::camera, glyphs::calendar, glyphs::attachFile};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(content);
        button->setObjectName(u"panelButton_%1"_s.arg(i));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        QIcon icon;
        icon.addPixmap(Icons::pixmap(panelGlyphs[i], theme::secondaryText, 22), QIcon::Normal, QIcon::Off);
        icon.addPixmap(Icons::pixmap(panelGlyphs[i], theme::primary, 22), QIcon::Normal, QIcon::On);
        button->setIcon(icon);
        button->setIconSize(QSize(22, 22));
        button->setMinimumWidth(64);
        button->setStyleSheet(u"QToolButton { color: %1; } QToolButton:checked { color: %2; background: %3; }"_s.arg(
            theme::secondaryText.name(), theme::primary.name(), theme::primarySurface.name()));
        const Panel panel = kPanels[i];
        connect(button, &QToolButton::clicked, this, [this, panel] { openPanel(panel); });
        actions->addWidget(button);
        m_panelButtons << button;
    }
    actions->addStretch(1);
    m_column->addSpacing(6);
    m_column->addLayout(actions);

    m_sitePanel = buildSitePanel();
    m_column->addWidget(m_sitePanel);
    MemoAttachmentPanel::Services panelServices{.l10n = m_s.l10n,
                                                .vault = m_s.vault,
                                                .fileDialogs = m_s.fileDialogs,
                                                .actions = m_s.attachments,
                                                .showMessage = [this](const QString &text) { showMessage(text); }};
    m_photos = new MemoAttachmentPanel(MemoAttachmentPanel::Kind::photo, panelServices, m_draft, content);
    m_column->addWidget(m_photos);
    m_event = new MemoEventPanel(m_s.l10n, m_s.clock.now().date(), content);
    m_event->load(m_entry ? m_entry->eventDate : std::nullopt);
    m_column->addWidget(m_event);
    m_files = new MemoAttachmentPanel(MemoAttachmentPanel::Kind::file, panelServices, m_draft, content);
    m_column->addWidget(m_files);
    for (QWidget *panel : {m_sitePanel, static_cast<QWidget *>(m_photos), static_cast<QWidget *>(m_event),
                           static_cast<QWidget *>(m_files)})
        panel->hide();
    if (m_entry) {
        m_info = buildInfoBox();
        m_column->addWidget(m_info);
    }
    m_column->addStretch(1);
    m_page->setWidget(content);
    outer->addWidget(m_page, 1);

    auto *footer = new QWidget(this);
    footer->setObjectName(u"editorFooter"_s);
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setStyleSheet(
        u"QWidget#editorFooter { background: white; border-top: 1px solid %1; }"_s.arg(theme::outline.name()));
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(16, 8, 16, 8);
    m_back = new QPushButton(Icons::icon(glyphs::arrowBack, theme::text, 18), QString(), footer);
    m_back->setObjectName(u"backButton"_s);
    connect(m_back, &QPushButton::clicked, this, [this] { launch(this, requestClose()); });
    footerRow->addWidget(m_back);
    footerRow->addStretch(1);
    m_saveBottom = new QPushButton(Icons::icon(Icons::Glyph::check, Qt::white, 18), QString(), footer);
    m_saveBottom->setObjectName(u"saveMemo"_s);
    m_saveBottom->setProperty("variant", u"primary"_s);
    connect(m_saveBottom, &QPushButton::clicked, this, [this] { launch(this, save()); });
    footerRow->addWidget(m_saveBottom);
    outer->addWidget(footer);
    refreshNote();
}

QWidget *MemoEditScreen::buildSitePanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"sitePanel"_s);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    m_siteLabel = new QLabel(panel);
    m_siteLabel->setProperty("role", u"fieldLabel"_s);
    column->addWidget(m_siteLabel);
    m_site = new QLineEdit(m_entry ? m_entry->url : QString(), panel);
    m_site->setObjectName(u"siteField"_s);
    m_site->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    m_openSite = m_site->addAction(Icons::icon(glyphs::openInNew, theme::primary, 18), QLineEdit::TrailingPosition);
    m_openSite->setObjectName(u"openSite"_s);
    connect(m_openSite, &QAction::triggered, this, [this] { launch(this, openSite()); });
    const auto refreshOpen = [this] { m_openSite->setVisible(!m_site->text().trimmed().isEmpty()); };
    connect(m_site, &QLineEdit::textChanged, this, refreshOpen);
    refreshOpen();
    column->addWidget(m_site);
    m_loginLabel = new QLabel(panel);
    m_loginLabel->setProperty("role", u"fieldLabel"_s);
    column->addWidget(m_loginLabel);
    m_login = new QLineEdit(m_entry ? m_entry->userId : QString(), panel);
    m_login->setObjectName(u"loginField"_s);
    m_login->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    column->addWidget(m_login);
    return panel;
}

QWidget *MemoEditScreen::buildInfoBox()
{
    auto *box = new QFrame;
    box->setObjectName(u"infoBox"_s);
    box->setProperty("box", u"highlight"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 10, 14, 10);
    m_created = new QLabel(box);
    m_created->setProperty("role", u"secondary"_s);
    column->addWidget(m_created);
    m_modified = new QLabel(box);
    m_modified->setProperty("role", u"secondary"_s);
    column->addWidget(m_modified);
    m_historyButton = new QPushButton(box);
    m_historyButton->setObjectName(u"viewHistory"_s);
    m_historyButton->setProperty("variant", u"text"_s);
    m_historyButton->setVisible(!m_entry->history.isEmpty());
    connect(m_historyButton, &QPushButton::clicked, this, &MemoEditScreen::showHistory);
    column->addWidget(m_historyButton, 0, Qt::AlignLeft);
    return box;
}

void MemoEditScreen::retranslate()
{
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    const AppLocalizations &tr = m_s.l10n.tr();
    m_heading->setText(m_entry ? t.editMemo() : t.addMemo());
    setAccessibleName(m_heading->text());
    if (m_delete) {
        m_delete->setToolTip(t.delete_());
        m_delete->setAccessibleName(t.delete_());
    }
    m_saveTop->setText(t.save());
    m_saveTop->setAccessibleName(t.save());
    m_titleLabel->setText(withRequiredMark(t.titleLabel()));
    m_title->setPlaceholderText(t.titleHint());
    m_title->setAccessibleName(t.titleLabel());
    m_noteLabel->setText(withRequiredMark(t.contentLabel()));
    m_note->setPlaceholderText(t.contentHint());
    m_note->setAccessibleName(t.contentLabel());
    m_categoryLabel->setText(t.categoryLabel());
    const QString panelLabels[] = {t.site(), t.photo(), t.event(), t.file()};
    for (int i = 0; i < 4; ++i) {
        m_panelButtons[i]->setText(panelLabels[i]);
        m_panelButtons[i]->setAccessibleName(panelLabels[i]);
    }
    m_siteLabel->setText(t.site());
    m_site->setPlaceholderText(t.siteHint());
    m_site->setAccessibleName(t.site());
    m_openSite->setText(t.openSite());
    m_openSite->setToolTip(t.openSite());
    m_loginLabel->setText(tr.fieldLoginId());
    m_login->setAccessibleName(tr.fieldLoginId());
    if (m_info) {
        const QString lang = m_s.l10n.languageCode();
        m_created->setText(t.created() + u"  "_s +
                           DateFormats::format(m_entry->createdAt.toDateTime(), u"yMdHm"_s, lang));
        m_modified->setText(t.lastModified() + u"  "_s +
                            DateFormats::format(m_entry->updatedAt.toDateTime(), u"yMdHm"_s, lang));
        m_historyButton->setText(t.viewEditHistory());
    }
    m_back->setText(t.back());
    m_back->setAccessibleName(t.back());
    m_saveBottom->setText(t.save());
    m_saveBottom->setAccessibleName(t.save());
}

void MemoEditScreen::refreshNote()
{
    m_tags->setTags(parseHashtags(m_note->toPlainText()), 8);
    fitNoteHeight();
}

void MemoEditScreen::fitNoteHeight()
{
    // Three to eight visible lines; beyond that the field scrolls inside.
    int lines = 0;
    for (QTextBlock block = m_note->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineCount() : 1;
    const int shown = std::clamp(lines, 3, 8);
    const int lineHeight = m_note->fontMetrics().lineSpacing();
    m_note->setFixedHeight(shown * lineHeight + 2 * static_cast<int>(m_note->document()->documentMargin()) + 16);
}

bool MemoEditScreen::isPanelOpen(Panel panel) const
{
    switch (panel) {
    case Panel::site:
        return !m_sitePanel->isHidden();
    case Panel::photo:
        return !m_photos->isHidden();
    case Panel::event:
        return !m_event->isHidden();
    case Panel::file:
        return !m_files->isHidden();
    }
    return false;
}

void MemoEditScreen::openPanel(Panel panel)
{
    QWidget *target = panel == Panel::site    ? m_sitePanel
                      : panel == Panel::photo ? static_cast<QWidget *>(m_photos)
                      : panel == Panel::event ? static_cast<QWidget *>(m_event)
                                              : static_cast<QWidget *>(m_files);
    target->show();
    m_panelButtons[static_cast<int>(panel)]->setChecked(true);
    if (panel == Panel::site)
        m_site->setFocus();
    // After the layout has placed the panel: bring its top to a tenth of the page's height.
    QPointer<QWidget> guard(target);
    QTimer::singleShot(0, this, [this, guard] {
        if (!guard || !m_page->widget())
            return;
        QScrollBar *bar = m_page->verticalScrollBar();
        const int top = guard->mapTo(m_page->widget(), QPoint(0, 0)).y();
        const int value = std::clamp(top - m_page->viewport()->height() / 10, bar->minimum(), bar->maximum());
        auto *animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(250);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setEndValue(value);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void MemoEditScreen::setQuery(const QString &query)
{
    const bool changed = query != m_query || m_highlighter->highlight() != query;
    m_query = query;
    m_highlighter->setHighlight(query);
    if (changed)
        revealFirstMatch(m_note, m_page, query, m_note->toPlainText());
}

void MemoEditScreen::showMessage(const QString &text)
{
    Snackbar::of(this)->showMessage(text);
}

void MemoEditScreen::setBusy(bool busy)
{
    m_busy = busy;
    for (QWidget *action :
         {static_cast<QWidget *>(m_saveTop), static_cast<QWidget *>(m_saveBottom), static_cast<QWidget *>(m_back)})
        action->setEnabled(!busy);
    if (m_delete)
        m_delete->setEnabled(!busy);
}

QCoro::Task<bool> MemoEditScreen::authorize()
{
    if (!m_s.authorize)
        co_return true;
    const bool granted = co_await m_s.authorize(NotesTexts::of(m_s.l10n.tr()).verifyToViewPassword());
    co_return granted;
}

MemoEditScreen::Fields MemoEditScreen::fields() const
{
    return Fields{
        .title = m_title->text().trimmed(),
        .note = m_note->toPlainText().trimmed(),
        .site = isPanelOpen(Panel::site) ? m_site->text().trimmed() : QString(),
        .login = m_login->text().trimmed(),
        .password = m_password->passwordToSave(),
        .eventDate = isPanelOpen(Panel::event) ? m_event->eventDate() : std::nullopt,
        .ruleYear = m_ruleYear,
        .ruleMonth = m_ruleMonth,
        .categoryId = m_categoryId,
        .kept = m_draft.existing(),
    };
}

PasswordEntry MemoEditScreen::compose(const Fields &fields, const std::optional<PasswordEntry> &base,
                                      const QList<Attachment> &added, const QString &newId, Timestamp now)
{
    const QList<Attachment> attachments = fields.kept + added;
    if (base) {
        return base->copyWith({.title = fields.title,
                               .note = fields.note,
                               .userId = fields.login,
                               .password = fields.password,
                               .url = fields.site,
                               .attachments = attachments,
                               .eventDate = fields.eventDate,
                               .clearEventDate = !fields.eventDate.has_value(),
                               .ruleYear = fields.ruleYear,
                               .ruleMonth = fields.ruleMonth,
                               .categoryId = fields.categoryId,
                               .clearCategory = !fields.categoryId.has_value()},
                              now);
    }
    PasswordEntry memo = PasswordEntry::create(fields.title, fields.note, fields.password, now);
    // The id made when the editor opened: a retry after a failed save updates this memo, never a second one.
    memo.id = newId;
    memo.userId = fields.login;
    memo.url = fields.site;
    memo.attachments = attachments;
    memo.eventDate = fields.eventDate;
    memo.ruleYear = fields.ruleYear;
    memo.ruleMonth = fields.ruleMonth;
    memo.categoryId = fields.categoryId;
    return memo;
}

bool MemoEditScreen::isDirty() const
{
    if (!m_draft.pending().isEmpty())
        return true;
    const Fields now = fields();
    if (!m_entry) {
        return !now.title.isEmpty() || !now.note.isEmpty() || !now.site.isEmpty() || !now.login.isEmpty() ||
               !now.password.isEmpty() || now.eventDate.has_value() || now.categoryId.has_value();
    }
    return !m_entry->diffFields(compose(now, m_entry, {}, m_newId, m_entry->updatedAt)).isEmpty();
}

QCoro::Task<bool> MemoEditScreen::mayLeave()
{
    // A save under way decides for itself where the editor goes.
    if (m_busy)
        co_return false;
    if (m_saved || !isDirty())
        co_return true;
    QPointer<MemoEditScreen> self(this);
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    ConfirmOptions options{.title = t.discardDraftTitle(),
                           .text = t.discardDraftQuestion(),
                           .cancelLabel = t.keepEditing(),
                           .acceptLabel = t.discardDraft(),
                           .destructive = true};
    const bool discard = co_await askConfirmation(this, std::move(options));
    co_return self &&discard && !m_busy;
}

QCoro::Task<void> MemoEditScreen::requestClose()
{
    QPointer<MemoEditScreen> self(this);
    const bool leave = co_await mayLeave();
    if (self && leave)
        close();
}

QCoro::Task<void> MemoEditScreen::save()
{
    if (m_busy || m_saved)
        co_return;
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    if (m_title->text().trimmed().isEmpty() || m_note->toPlainText().trimmed().isEmpty()) {
        showMessage(t.titleContentRequired());
        co_return;
    }
    // Refused as in the schedule editor, with its words.
    if (isPanelOpen(Panel::event) && m_event->lunarDayTooLate()) {
        showMessage(ScheduleTexts::of(m_s.l10n.tr()).lunarDayTooLate());
        co_return;
    }
    // A save with nothing changed writes nothing: the memo keeps its date and its place in the list.
    if (m_entry && !isDirty() && m_s.vault.passwordById(m_entry->id)) {
        m_saved = true;
        close();
        co_return;
    }
    QPointer<MemoEditScreen> self(this);
    setBusy(true);

    // What the save is based on: the memo as this editor read it, or the new memo's id. The memo
    // may have changed or gone meanwhile (browser access writes too): the vault refuses then, and
    // a newer change is overwritten only when the user says so.
    ChangeBasis basis = m_entry ? ChangeBasis::asRead(ChangeBasis::Record::memo, m_entry->id, m_entry->updatedAt)
                                : ChangeBasis::newRecord(ChangeBasis::Record::memo, m_newId);
    // Everything the save needs is copied out of the screen: it may be closed while the vault writes.
    VaultController &vault = m_s.vault;
    const Clock &clock = m_s.clock;
    const Fields form = fields();
    const QString newId = m_newId;
    QList<NewAttachmentFile> files;
    for (const PendingAttachment &pending : m_draft.pending())
        files.append(NewAttachmentFile{
            .bytes = pending.bytes, .fileName = pending.fileName, .ext = pending.ext, .kind = pending.kind});
    for (;;) {
        ChangeOutcome outcome = ChangeOutcome::nothingToSave;
        QString failure;
        try {
            auto saving = vault.saveMemo(
                basis, files,
                [form, newId, &clock](const std::optional<PasswordEntry> &stored, const QList<Attachment> &added) {
                    return compose(form, stored, added, newId, clock.timestamp());
                });
            outcome = co_await std::move(saving);
        } catch (const std::exception &error) {
            qCWarning(lcMemoEditor) << "saving the memo failed:" << error.what();
            failure = QString::fromUtf8(error.what());
        }
        if (!self)
            co_return;
        if (!failure.isEmpty()) {
            // Nothing changed: the vault and its files are as before, the draft is still here.
            showMessage(t.changeFailed(failure));
            setBusy(false);
            co_return;
        }
        if (outcome == ChangeOutcome::deletedMeanwhile) {
            showMessage(t.memoGoneMeanwhile());
            setBusy(false);
            co_return;
        }
        if (outcome != ChangeOutcome::changedElsewhere)
            break;
        ConfirmOptions options{.title = t.memoChangedTitle(),
                               .text = t.memoChangedQuestion(),
                               .cancelLabel = m_s.l10n.tr().cancel(),
                               .acceptLabel = t.overwrite(),
                               .destructive = false};
        const bool overwrite = co_await askConfirmation(this, std::move(options));
        if (!self)
            co_return;
        const std::optional<PasswordEntry> current = m_s.vault.passwordById(basis.id);
        if (!overwrite || !current) {
            if (!current)
                showMessage(t.memoGoneMeanwhile());
            setBusy(false);
            co_return;
        }
        basis.seen = current->updatedAt;
    }
    m_saved = true;
    setBusy(false);
    close();
}

QCoro::Task<void> MemoEditScreen::deleteMemo()
{
    if (!m_entry || m_busy)
        co_return;
    QPointer<MemoEditScreen> self(this);
    const NotesTexts &t = NotesTexts::of(m_s.l10n.tr());
    setBusy(true);
    ConfirmOptions options{.title = t.deleteTitle(),
                           .text = t.deleteQuestion(m_entry->title),
                           .cancelLabel = m_s.l10n.tr().cancel(),
                           .acceptLabel = t.delete_(),
                           .destructive = true};
    const bool confirmed = co_await askConfirmation(this, std::move(options));
    if (!self)
        co_return;
    if (!confirmed) {
        setBusy(false);
        co_return;
    }
    try {
        co_await m_s.vault.deletePassword(m_entry->id);
    } catch (const std::exception &error) {
        qCWarning(lcMemoEditor) << "deleting the memo failed:" << error.what();
        if (self) {
            showMessage(t.changeFailed(QString::fromUtf8(error.what())));
            setBusy(false);
        }
        co_return;
    }
    if (!self)
        co_return;
    setBusy(false);
    close();
}

QCoro::Task<void> MemoEditScreen::suggestPassword()
{
    QPointer<MemoEditScreen> self(this);
    SuggestionFlow::Inputs inputs{
        .l10n = m_s.l10n,
        .clipboard = m_s.clipboard,
        .clock = m_s.clock,
        .rule = m_s.vault.vault().passwordRule,
        .title = m_title->text(),
        .site = isPanelOpen(Panel::site) ? m_site->text() : QString(),
        .ruleYear = m_ruleYear,
        .ruleMonth = m_ruleMonth,
        .openRuleScreen =
            [navigator = m_navigator] {
                if (navigator)
                    navigator->openRuleScreen();
            },
        .showMessage = [this](const QString &text) { showMessage(text); },
    };
    const std::optional<SuggestionFlow::Applied> applied = co_await SuggestionFlow::run(this, std::move(inputs));
    if (!self || !applied)
        co_return;
    m_password->applySuggestion(applied->password);
    m_ruleYear = applied->year;
    m_ruleMonth = applied->month;
}

QCoro::Task<void> MemoEditScreen::openSite()
{
    const std::optional<QUrl> url = normalizeSiteUrl(m_site->text());
    bool opened = false;
    if (url && m_s.urlLauncher) {
        try {
            opened = m_s.urlLauncher->openUrl(*url);
        } catch (const std::exception &error) {
            qCWarning(lcMemoEditor) << "the browser could not be started:" << error.what();
        }
    }
    if (!opened)
        showMessage(NotesTexts::of(m_s.l10n.tr()).couldntOpenSite());
    co_return;
}

void MemoEditScreen::showHistory()
{
    if (!m_entry)
        return;
    auto *sheet =
        new MemoHistorySheet(m_s.l10n, m_s.clipboard, m_entry->history,
                             MemoHistorySheet::Hooks{.authorize = [this] { return authorize(); },
                                                     .showMessage = [this](const QString &text) { showMessage(text); }},
                             this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void MemoEditScreen::close()
{
    Q_EMIT closeRequested();
}

} // namespace zevrin
