/*
 * Lists the memos whose passwords have a problem and keeps that list in step with the vault.
 * Construction and each VaultController::changed start recheck(), which copies the memos, lets
 * PasswordCheck::run work on a worker and hands the report to show(). That stores it and calls
 * retranslate(), which fills labels and rows, so a language change redraws the same report without
 * a new check. m_ready tells whether m_report may be drawn, and m_generation lets only the newest
 * check deliver its answer.
 */
#include "features/password_check/password_check_screen.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "core/util/clock.h"
#include "l10n/check/password_check_texts.h"
#include "l10n/localization_context.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/theme.h"
#include "state/vault_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// This order is shared state: the constructor appends one count label per entry, so m_counts[i]
// belongs to kIssues[i], and countText() and retranslate() rely on that. It also sets the order of
// the kinds named in a row.
constexpr PasswordIssue kIssues[] = {PasswordIssue::weak, PasswordIssue::reused, PasswordIssue::reusedFromHistory,
                                     PasswordIssue::old, PasswordIssue::empty};

// Untranslated on purpose of lookup: the name becomes part of a label's object name, such as
// "count_weak", which must stay the same in every language. A value outside the enumerators gives
// an empty string.
QString issueName(PasswordIssue issue)
{
    switch (issue) {
    case PasswordIssue::weak:
        return u"weak"_s;
    case PasswordIssue::reused:
        return u"reused"_s;
    case PasswordIssue::reusedFromHistory:
        return u"reusedFromHistory"_s;
    case PasswordIssue::old:
        return u"old"_s;
    case PasswordIssue::empty:
        return u"empty"_s;
    }
    return {};
}

QString kindText(const PasswordCheckTexts &t, PasswordIssue issue)
{
    switch (issue) {
    case PasswordIssue::weak:
        return t.kindWeak();
    case PasswordIssue::reused:
        return t.kindReused();
    case PasswordIssue::reusedFromHistory:
        return t.kindReusedFromHistory();
    case PasswordIssue::old:
        return t.kindOld();
    case PasswordIssue::empty:
        return t.kindEmpty();
    }
    return {};
}

} // namespace

PasswordCheckScreen::PasswordCheckScreen(VaultController &vault, LocalizationContext &l10n, const Clock &clock,
                                         QWidget *parent)
    : QWidget(parent), m_vault(vault), m_l10n(l10n), m_clock(clock)
{
    setObjectName(u"passwordCheckScreen"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    auto *bar = new QHBoxLayout;
    m_back = new QToolButton(this);
    m_back->setObjectName(u"backButton"_s);
    m_back->setIcon(Icons::icon(glyphs::arrowBack, theme::text, 22));
    m_back->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, &PasswordCheckScreen::closeRequested);
    bar->addWidget(m_back);
    m_title = new QLabel(this);
    m_title->setObjectName(u"title"_s);
    m_title->setFont(theme::font(20, QFont::Bold));
    bar->addWidget(m_title, 1);
    column->addLayout(bar);

    m_explanation = new QLabel(this);
    m_explanation->setObjectName(u"explanation"_s);
    m_explanation->setWordWrap(true);
    m_explanation->setProperty("role", u"secondary"_s);
    column->addWidget(m_explanation);

    auto *counts = new QHBoxLayout;
    counts->setSpacing(8);
    for (const PasswordIssue issue : kIssues) {
        auto *label = new QLabel(this);
        label->setObjectName(u"count_"_s + issueName(issue));
        label->setFont(theme::font(11, QFont::DemiBold));
        label->setStyleSheet(
            u"QLabel { background: %1; border-radius: 12px; padding: 4px 10px; }"_s.arg(theme::primarySurface.name()));
        m_counts.append(label);
        counts->addWidget(label);
    }
    counts->addStretch(1);
    column->addLayout(counts);

    m_status = new QLabel(this);
    m_status->setObjectName(u"status"_s);
    m_status->setWordWrap(true);
    column->addWidget(m_status);

    m_list = new QListWidget(this);
    m_list->setObjectName(u"checkList"_s);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(2);
    // The memo's id travels in Qt::UserRole, put there by retranslate(), so a row needs no index
    // into the report.
    const auto open = [this](QListWidgetItem *item) {
        if (item)
            Q_EMIT memoRequested(item->data(Qt::UserRole).toString());
    };
    // Activation brings in the keyboard; the click connection opens a memo on a single click also
    // where the platform activates on a double click.
    connect(m_list, &QListWidget::itemActivated, this, open);
    connect(m_list, &QListWidget::itemClicked, this, open);
    column->addWidget(m_list, 1);

    connect(&m_vault, &VaultController::changed, this,
            [this] { startDetached(recheck(), lcPasswordCheck(), "recheck"); });
    connect(&m_l10n, &LocalizationContext::languageChanged, this, &PasswordCheckScreen::retranslate);
    // With m_ready still false this sets the fixed texts, hides the counts and leaves m_status
    // alone, so the status line belongs to the check started next.
    retranslate();
    startDetached(recheck(), lcPasswordCheck(), "first check");
}

QString PasswordCheckScreen::countText(PasswordIssue issue) const
{
    for (qsizetype i = 0; i < m_counts.size(); ++i) {
        if (kIssues[i] == issue)
            return m_counts[i]->text();
    }
    return {};
}

// Expects the enumerators to be separate bits of the mask. A row with both old and weak set names
// weak first, because kIssues decides the order and not the mask.
QString PasswordCheckScreen::kindsText(unsigned issues) const
{
    const PasswordCheckTexts &t = PasswordCheckTexts::of(m_l10n.tr());
    QStringList kinds;
    for (const PasswordIssue issue : kIssues) {
        if (issues & unsigned(issue))
            kinds << kindText(t, issue);
    }
    return kinds.join(u" · "_s);
}

// Runs on the screen's thread except for PasswordCheck::run. Checks may overlap: if check 1 is
// still running when the vault changes, check 2 raises m_generation to 2, and check 1 then finds 1
// != 2 and drops its result.
QCoro::Task<void> PasswordCheckScreen::recheck()
{
    if (!m_vault.isOpen())
        co_return;
    // The screen can be destroyed while the worker runs; after the co_await no member may be
    // touched before this pointer is tested.
    QPointer<PasswordCheckScreen> self(this);
    const int generation = ++m_generation;
    m_ready = false;
    m_status->setText(PasswordCheckTexts::of(m_l10n.tr()).checking());
    // The list and the time are taken here and captured by value, so the worker reads neither the
    // vault nor the screen.
    const QList<PasswordEntry> memos = m_vault.vault().passwords;
    const Timestamp now = m_clock.timestamp();
    PasswordCheckReport report;
    try {
        auto checking = runOnWorker([memos, now] { return PasswordCheck::run(memos, now); });
        report = co_await std::move(checking);
    } catch (const std::exception &error) {
        // The pointer is tested first because m_generation is itself a member. An outdated check
        // fails silently, and after a failure that is shown m_ready stays false.
        if (self && generation == m_generation)
            m_status->setText(PasswordCheckTexts::of(m_l10n.tr()).checkFailed(QString::fromUtf8(error.what())));
        co_return;
    }
    // A later check (the vault changed meanwhile) has the newer answer.
    if (!self || generation != m_generation)
        co_return;
    show(report);
}

void PasswordCheckScreen::show(const PasswordCheckReport &report)
{
    m_report = report;
    // Must be set before retranslate(), which otherwise returns before it fills the list. The
    // signal comes last so that its receivers find the new report and the rows in place.
    m_ready = true;
    retranslate();
    Q_EMIT checked();
}

void PasswordCheckScreen::retranslate()
{
    const PasswordCheckTexts &t = PasswordCheckTexts::of(m_l10n.tr());
    m_title->setText(t.passwordCheck());
    m_back->setToolTip(t.back());
    m_back->setAccessibleName(t.back());
    m_explanation->setText(t.explanation());
    for (qsizetype i = 0; i < m_counts.size(); ++i) {
        const QString text = t.kindCount(kindText(t, kIssues[i]), m_ready ? m_report.count(kIssues[i]) : 0);
        m_counts[i]->setText(text);
        m_counts[i]->setAccessibleName(text);
        m_counts[i]->setVisible(m_ready);
    }
    // Without a report the status keeps the progress or failure text that recheck() wrote.
    if (!m_ready)
        return;
    m_status->setText(m_report.rows.isEmpty() ? t.allGood() : t.checkedCount(m_report.checked));
    // Rows hold translated text, so they are rebuilt whole, for a new language as for a new
    // report.
    m_list->clear();
    for (const PasswordCheckRow &row : m_report.rows) {
        const QString kinds = kindsText(row.issues);
        // Passing m_list as the parent also appends the item to the list.
        auto *item = new QListWidgetItem(row.title + u"\n"_s + kinds, m_list);
        item->setData(Qt::UserRole, row.memoId);
        item->setData(Qt::AccessibleTextRole, t.rowAccessible(row.title, kinds));
        item->setSizeHint(QSize(0, 52));
    }
}

} // namespace zevrin
