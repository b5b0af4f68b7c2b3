/*
 * Edits one schedule item and carries the result to the vault. Control signals write into m_form,
 * and refresh() copies the form's choices back to the controls, hides rows that don't apply and
 * enables or disables the buttons. Saving and detaching go through commitOnStored(), which builds
 * the new memo from the stored one and asks before overwriting a change made elsewhere; remove()
 * calls the vault directly. Two busy flags keep these writes from overlapping. The coroutines can
 * outlive the widget, so a QPointer is tested after a wait before members are used again.
 */
#include "features/schedule/schedule_edit_screen.h"

#include "base/async.h"
#include "base/await_finished.h"
#include "base/log_categories.h"
#include "core/util/clock.h"
#include "features/schedule/segmented_control.h"
#include "l10n/date_formats.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "l10n/schedule/schedule_texts.h"
#include "shared_ui/confirm_dialog.h"
#include "shared_ui/draft_question.h"
#include "shared_ui/icons.h"
#include "shared_ui/launch.h"
#include "shared_ui/lunar_date_picker.h"
#include "shared_ui/screen_shortcut.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/theme.h"
#include "state/vault_controller.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// The position here is the segment index of m_kinds, so the order must match the labels in build()
// and the index worked out in refresh(): birthday 0, anniversary 1, expiry 2.
constexpr int kKinds[] = {static_cast<int>(EventKind::birthday), static_cast<int>(EventKind::anniversary),
                          static_cast<int>(EventKind::expiry)};
// Runs parallel to the alarm texts in build(): box 1 is labelled one week before and toggles
// PreAlarm::oneWeek.
constexpr PreAlarm kAlarms[] = {PreAlarm::oneMonth, PreAlarm::oneWeek, PreAlarm::oneDay};

// The label comes back without text and belongs to `parent`; the caller sets the text and puts it
// in a layout.
QLabel *sectionLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(theme::font(10, QFont::DemiBold));
    label->setStyleSheet(u"color: %1;"_s.arg(theme::secondaryText.name()));
    return label;
}

// An exception_ptr can't be read directly, so the failure is thrown again and caught here to reach
// its text. `failure` must not be null, as rethrowing a null pointer is undefined; the callers
// test it first.
QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        // Something thrown that isn't a std::exception has no what() to show.
        return u"unknown error"_s;
    }
}

} // namespace

// m_form reads the clock from m_s, not from the moved-from `services`, so m_s must stay declared
// before m_form in the class.
ScheduleEditScreen::ScheduleEditScreen(Services services, std::optional<PasswordEntry> entry, QWidget *parent)
    : QWidget(parent), m_s(std::move(services)), m_form(entry, m_s.clock.now().date())
{
    setObjectName(u"scheduleEditScreen"_s);
    // build() has to come first: refresh() uses the controls without a null test, apart from the
    // buttons that exist only in some modes.
    build();
    refresh();
    // Opened from the keyboard (Ctrl+N, Enter on a card), the keys go on in the form.
    setFocusProxy(m_title);
    // A new item starts with the cursor in the title. When editing, focus isn't taken here; if the
    // screen is given it, the proxy passes it to the title.
    if (!m_form.editMode())
        m_title->setFocus();
    // The same keys as in the memo editor.
    connect(new ScreenShortcut(QKeySequence::Save, this), &ScreenShortcut::activated, this,
            [this] { launch(this, save()); });
    connect(new ScreenShortcut(QKeySequence(Qt::Key_Escape), this), &ScreenShortcut::activated, this,
            &ScheduleEditScreen::goBack);
}

// Text fields and alarm boxes get their values before their signals are connected, so filling them
// doesn't write back to the form. The segmented controls and the date text are left to refresh().
// m_delete and m_detach stay null outside edit mode, m_extras and m_fullEditor when the form has
// no extras.
void ScheduleEditScreen::build()
{
    const ScheduleTexts &t = ScheduleTexts::of(m_s.l10n.tr());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Title bar.
    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 16, 8);
    m_back = new QToolButton(bar);
    m_back->setObjectName(u"back"_s);
    m_back->setIcon(Icons::icon(Icons::Glyph::chevronLeft, theme::text));
    m_back->setAutoRaise(true);
    m_back->setToolTip(t.back());
    m_back->setAccessibleName(t.back());
    connect(m_back, &QToolButton::clicked, this, &ScheduleEditScreen::goBack);
    barRow->addWidget(m_back);
    m_heading = new QLabel(m_form.editMode() ? t.editSchedule() : t.addSchedule(), bar);
    m_heading->setObjectName(u"heading"_s);
    m_heading->setFont(theme::font(16, QFont::Bold));
    barRow->addWidget(m_heading, 1);
    if (m_form.editMode()) {
        m_delete = new QToolButton(bar);
        m_delete->setObjectName(u"delete"_s);
        m_delete->setToolTip(t.deleteAction());
        m_delete->setAccessibleName(t.deleteAction());
        m_delete->setIcon(Icons::icon(Icons::Glyph::deleteOutline, theme::error));
        m_delete->setAutoRaise(true);
        connect(m_delete, &QToolButton::clicked, this, [this] { launch(this, remove()); });
        barRow->addWidget(m_delete);
    }
    m_save = new QPushButton(t.save(), bar);
    m_save->setObjectName(u"save"_s);
    connect(m_save, &QPushButton::clicked, this, [this] { launch(this, save()); });
    barRow->addWidget(m_save);
    outer->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    auto *centre = new QHBoxLayout(page);
    // The stretches 1 : 100 : 1 give the content nearly the whole width until it reaches its
    // maximum of 560; further width goes to both sides equally and keeps it centred.
    centre->addStretch(1);
    auto *content = new QWidget(page);
    content->setMaximumWidth(560);
    content->setMinimumWidth(280);
    centre->addWidget(content, 100);
    centre->addStretch(1);
    auto *form = new QVBoxLayout(content);
    form->setContentsMargins(16, 8, 16, 24);
    form->setSpacing(10);

    auto *titleLabel = sectionLabel(content);
    titleLabel->setText(t.fieldTitle());
    form->addWidget(titleLabel);
    m_title = new QLineEdit(m_form.title, content);
    m_title->setObjectName(u"title"_s);
    // No refresh() is needed here or for the notes, as nothing it sets depends on these texts.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString &text) { m_form.title = text; });
    form->addWidget(m_title);

    auto *notesLabel = sectionLabel(content);
    notesLabel->setText(t.fieldNotes());
    form->addWidget(notesLabel);
    m_notes = new QPlainTextEdit(m_form.notes, content);
    m_notes->setObjectName(u"notes"_s);
    // The field is three to six text lines high plus 16 pixels: with a line spacing of 20 that is
    // 76 to 136. Longer notes scroll inside it.
    const int line = m_notes->fontMetrics().lineSpacing();
    m_notes->setMinimumHeight(line * 3 + 16);
    m_notes->setMaximumHeight(line * 6 + 16);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { m_form.notes = m_notes->toPlainText(); });
    // Enter in the title moves on to the notes. setFocus is overloaded, so qOverload<> picks the
    // version without arguments.
    connect(m_title, &QLineEdit::returnPressed, m_notes, qOverload<>(&QWidget::setFocus));
    form->addWidget(m_notes);

    m_date = new QPushButton(content);
    m_date->setObjectName(u"date"_s);
    m_date->setMinimumHeight(48);
    m_date->setIcon(Icons::icon(Icons::Glyph::calendarToday, theme::primary));
    connect(m_date, &QPushButton::clicked, this, [this] { launch(this, pickDate()); });
    form->addWidget(m_date);

    auto *kindLabel = sectionLabel(content);
    kindLabel->setText(t.eventType());
    form->addWidget(kindLabel);
    m_kinds = new SegmentedControl(SegmentedControl::Look::segments, 3, content);
    m_kinds->setObjectName(u"kinds"_s);
    m_kinds->setLabels({t.kindBirthday(), t.kindAnniversary(), t.kindExpiry()});
    // The form takes the choice first, then refresh() reads it back, because the kind decides
    // which of the rows below are shown. `index` goes into kKinds unchecked and must stay within 0
    // to 2.
    connect(m_kinds, &SegmentedControl::chosen, this, [this](int index) {
        m_form.setKind(static_cast<EventKind>(kKinds[index]));
        refresh();
    });
    form->addWidget(m_kinds);

    // Label and control share a box, so refresh() can hide the whole row with one call.
    m_repeatBox = new QWidget(content);
    auto *repeatColumn = new QVBoxLayout(m_repeatBox);
    repeatColumn->setContentsMargins(0, 0, 0, 0);
    auto *repeatLabel = sectionLabel(m_repeatBox);
    repeatLabel->setText(t.repeat());
    repeatColumn->addWidget(repeatLabel);
    m_repeat = new SegmentedControl(SegmentedControl::Look::segments, 2, m_repeatBox);
    m_repeat->setObjectName(u"repeat"_s);
    m_repeat->setLabels({t.oneTime(), t.repeatsYearly()});
    connect(m_repeat, &SegmentedControl::chosen, this, [this](int index) {
        // Index 1 is the second label, yearly. refresh() has to follow because an expiry shows the
        // calendar row only when it repeats.
        m_form.setRepeatYearly(index == 1);
        refresh();
    });
    repeatColumn->addWidget(m_repeat);
    form->addWidget(m_repeatBox);

    m_calendarBox = new QWidget(content);
    auto *calendarColumn = new QVBoxLayout(m_calendarBox);
    calendarColumn->setContentsMargins(0, 0, 0, 0);
    m_calendars = new SegmentedControl(SegmentedControl::Look::segments, 2, m_calendarBox);
    m_calendars->setObjectName(u"calendars"_s);
    m_calendars->setLabels({t.solar(), t.lunar()});
    connect(m_calendars, &SegmentedControl::chosen, this, [this](int index) {
        // The choice can change how the same stored numbers are written, so refresh() must renew
        // the text on the date button.
        m_form.setCalendar(index == 1 ? CalendarType::lunar : CalendarType::solar);
        refresh();
    });
    calendarColumn->addWidget(m_calendars);
    form->addWidget(m_calendarBox);

    m_alarmBox = new QWidget(content);
    auto *alarmColumn = new QVBoxLayout(m_alarmBox);
    alarmColumn->setContentsMargins(0, 0, 0, 0);
    auto *alarmLabel = sectionLabel(m_alarmBox);
    alarmLabel->setText(t.alarms());
    alarmColumn->addWidget(alarmLabel);
    const QStringList alarmTexts{t.oneMonthBefore(), t.oneWeekBefore(), t.oneDayBefore()};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QCheckBox(alarmTexts.at(i), m_alarmBox);
        box->setObjectName(u"alarm_%1"_s.arg(i));
        // Set only while building: refresh() shows or hides the whole alarm box but leaves the
        // ticks alone.
        box->setChecked(m_form.alarms().contains(kAlarms[i]));
        // `i` is captured by value, so each box keeps its own alarm after the loop has moved on.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { m_form.setAlarm(kAlarms[i], on); });
        m_alarms.append(box);
        alarmColumn->addWidget(box);
    }
    form->addWidget(m_alarmBox);

    // hasExtras() is asked once, so this panel neither appears nor vanishes while the screen is
    // open.
    if (m_form.hasExtras()) {
        m_extras = new QWidget(content);
        m_extras->setObjectName(u"extras"_s);
        m_extras->setAttribute(Qt::WA_StyledBackground);
        // The selector names the object, which keeps the background and rounded corners off the
        // label and button inside.
        m_extras->setStyleSheet(
            u"QWidget#extras { background: %1; border-radius: 12px; }"_s.arg(theme::primarySurface.name()));
        auto *extrasColumn = new QVBoxLayout(m_extras);
        extrasColumn->setContentsMargins(14, 12, 14, 12);
        auto *note = new QLabel(t.extrasNote(), m_extras);
        note->setWordWrap(true);
        extrasColumn->addWidget(note);
        m_fullEditor = new QPushButton(Icons::icon(Icons::Glyph::openInNew, theme::primary), t.fullEditor(), m_extras);
        m_fullEditor->setObjectName(u"fullEditor"_s);
        m_fullEditor->setProperty("variant", u"text"_s);
        connect(m_fullEditor, &QPushButton::clicked, this, [this] { launch(this, openFullEditor()); });
        extrasColumn->addWidget(m_fullEditor, 0, Qt::AlignLeft);
        form->addWidget(m_extras);
    }
    if (m_form.editMode()) {
        m_detach = new QPushButton(Icons::icon(Icons::Glyph::eventBusy, theme::text), t.removeSchedule(), content);
        m_detach->setObjectName(u"detach"_s);
        m_detach->setProperty("variant", u"text"_s);
        connect(m_detach, &QPushButton::clicked, this, [this] { launch(this, detach()); });
        form->addWidget(m_detach, 0, Qt::AlignLeft);
    }
    // Takes up the spare height, so the fields stay together at the top.
    form->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);
}

// Brings the controls in line with m_form and the busy flags. It has to be called after a change
// to kind, repetition, calendar, date or busy state, since the controls don't follow the form by
// themselves.
void ScheduleEditScreen::refresh()
{
    const ScheduleTexts &t = ScheduleTexts::of(m_s.l10n.tr());
    const int kindIndex = m_form.kind() == EventKind::birthday ? 0 : m_form.kind() == EventKind::anniversary ? 1 : 2;
    m_kinds->setSelected(kindIndex);
    m_repeat->setSelected(m_form.repeatYearly() ? 1 : 0);
    m_calendars->setSelected(m_form.calendar() == CalendarType::lunar ? 1 : 0);
    // A one-time expiry shows repeat and alarms but no calendar choice; a yearly one shows all
    // three rows. Birthdays and anniversaries show only the calendar choice.
    const bool expiry = m_form.kind() == EventKind::expiry;
    m_repeatBox->setVisible(expiry);
    m_calendarBox->setVisible(!expiry || m_form.repeatYearly());
    m_alarmBox->setVisible(expiry);

    QString dateText = t.selectDate();
    // A negative month marks a leap month: month -4, day 15 is written by lunarLeapDate(4, 15),
    // while month 4 goes to lunarDate(4, 15).
    if (const auto &raw = m_form.date(); raw && m_form.usesLunar()) {
        // The numbers are a lunar month and day: written as such, never as a solar date.
        dateText = raw->month < 0 ? t.lunarLeapDate(-raw->month, raw->day) : t.lunarDate(raw->month, raw->day);
    } else if (raw) {
        // A leap month has no solar counterpart: its ordinary month stands for it.
        const int month = qAbs(raw->month);
        // QDate takes impossible numbers and reports them as invalid: 2023, 2 and 30 fail
        // isValid(), so the button reads 2023-2-30.
        const QDate date(raw->year, month, raw->day);
        // A stored day that the solar calendar lacks (a lunar 30th of February) is shown as stored.
        dateText = date.isValid()
                       ? DateFormats::format(QDateTime(date, QTime(12, 0)), u"yMd"_s, m_s.l10n.languageCode())
                       : u"%1-%2-%3"_s.arg(raw->year).arg(month).arg(raw->day);
    }
    m_date->setText(dateText);

    // Either flag disables these buttons. Back stays enabled, but leave() returns at once while
    // the screen is busy.
    const bool disabled = m_saving;
    m_save->setEnabled(!disabled && !m_changing);
    if (m_delete)
        m_delete->setEnabled(!disabled && !m_changing);
    if (m_fullEditor)
        m_fullEditor->setEnabled(!disabled && !m_changing);
    if (m_detach)
        m_detach->setEnabled(!disabled && !m_changing);
}

// Both flags are replaced together, so passing false for one clears it. The buttons change only
// through the refresh() at the end.
void ScheduleEditScreen::setBusy(bool saving, bool changing)
{
    m_saving = saving;
    m_changing = changing;
    refresh();
}

// The bar is looked up at each call; when there is none, the message is dropped.
void ScheduleEditScreen::showMessage(const QString &text)
{
    if (Snackbar *bar = Snackbar::of(this))
        bar->showMessage(text);
}

// An empty function brings the real dialog back, as ask() tests m_confirm before it calls it.
void ScheduleEditScreen::setConfirm(std::function<QCoro::Task<bool>(QString, QString, QString)> confirm)
{
    m_confirm = std::move(confirm);
}

// The strings are taken by value because the coroutine keeps its parameters while it waits;
// references to a caller's temporaries could dangle by then.
QCoro::Task<bool> ScheduleEditScreen::ask(QString title, QString text, QString yes)
{
    if (m_confirm)
        co_return co_await m_confirm(title, text, yes);
    // Both questions of this screen remove something: Cancel is the default, the action red.
    ConfirmOptions options{.title = std::move(title),
                           .text = std::move(text),
                           .cancelLabel = ScheduleTexts::of(m_s.l10n.tr()).cancel(),
                           .acceptLabel = std::move(yes),
                           .destructive = true};
    co_return co_await askConfirmation(this, std::move(options));
}

// Leaving and the hand-over to the memo editor differ only in `text`, so both offer the same three
// answers.
DraftQuestion ScheduleEditScreen::draftQuestion(const QString &text) const
{
    const ScheduleTexts &t = ScheduleTexts::of(m_s.l10n.tr());
    return {.title = t.unsavedDraftTitle(),
            .text = text,
            .cancelLabel = t.cancel(),
            .discardLabel = t.discardChanges(),
            .saveLabel = t.save()};
}

// A slot can't await, so leave() runs on by itself and reports through finished().
void ScheduleEditScreen::goBack()
{
    startDetached(leave(), lcScheduleEdit(), "Leaving the schedule editor");
}

// An unchanged form closes at once. After the question, cancel keeps the editor open, discard
// emits finished(false), and save goes through save(), which finishes only on success, so a failed
// save leaves the draft on screen.
QCoro::Task<void> ScheduleEditScreen::leave()
{
    if (busy())
        co_return;
    if (!m_form.isDirty()) {
        Q_EMIT finished(false);
        co_return;
    }
    // Never drop what the user typed without asking; Cancel (the default) stays in the editor.
    QPointer<ScheduleEditScreen> self(this);
    // Named before it is awaited: g++ 12 destroys a temporary inside a co_await expression twice.
    QCoro::Task<DraftAnswer> asking =
        askAboutDraft(this, draftQuestion(ScheduleTexts::of(m_s.l10n.tr()).leaveDraftQuestion()));
    const DraftAnswer answer = co_await std::move(asking);
    // While the question was open the screen may have been deleted or another action started, so
    // both are tested again. `self` comes first because busy() reads members.
    if (!self || busy() || answer == DraftAnswer::cancel)
        co_return;
    if (answer == DraftAnswer::discard) {
        Q_EMIT finished(false);
        co_return;
    }
    co_await save();
}

// Whether the form uses lunar dates decides which picker opens. Either way m_form changes only
// after the user accepts, so cancelling keeps the earlier date.
QCoro::Task<void> ScheduleEditScreen::pickDate()
{
    QPointer<ScheduleEditScreen> self(this);
    if (m_form.usesLunar()) {
        // A lunar date is picked in lunar terms, so only days the lunar month has can be taken.
        QCoro::Task<std::optional<LunarDate>> choosing =
            LunarDatePicker::choose(this, m_s.l10n, m_form.initialLunarPick(), m_s.clock.now().date());
        const std::optional<LunarDate> picked = co_await std::move(choosing);
        if (!self || !picked)
            co_return;
        m_form.pickLunarDate(*picked);
        refresh();
        co_return;
    }
    // The dialog is a child of the screen and can be destroyed during the wait, so it has a
    // QPointer of its own.
    QPointer<QDialog> dialog = new QDialog(this);
    dialog->setObjectName(u"datePicker"_s);
    dialog->setWindowTitle(ScheduleTexts::of(m_s.l10n.tr()).selectDate());
    auto *column = new QVBoxLayout(dialog);
    auto *calendar = new QCalendarWidget(dialog);
    calendar->setLocale(QLocale(m_s.l10n.languageCode()));
    calendar->setFirstDayOfWeek(Qt::Sunday);
    // Days outside the form's range can't be selected, so m_form.pickDate() gets a day between
    // these two limits.
    calendar->setDateRange(m_form.firstPickable(), ScheduleEditForm::lastPickable());
    calendar->setSelectedDate(m_form.initialPick());
    column->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(buttons);
    // Enter (or a double-click) on a day takes it, as the Ok button does.
    connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    // open() returns at once. The event loop doesn't run again before the co_await below, so a
    // click can't finish the dialog before it is being waited for.
    dialog->open();
    calendar->setFocus(Qt::OtherFocusReason);
    const std::optional<int> result = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    // `calendar` belongs to the dialog, so the dialog must be known to exist before the selected
    // date is read.
    if (!self || !dialog || !result)
        co_return;
    if (*result == QDialog::Accepted)
        m_form.pickDate(calendar->selectedDate());
    // Accepting or rejecting only hides the dialog. Without this, one more hidden child would stay
    // with the screen each time a date is picked.
    dialog->deleteLater();
    refresh();
}

// saveForm() shows its own messages, so a false result needs no handling here: the screen simply
// stays open.
QCoro::Task<void> ScheduleEditScreen::save()
{
    QPointer<ScheduleEditScreen> self(this);
    const bool saved = co_await saveForm();
    if (self && saved)
        Q_EMIT finished(true);
}

// False covers a refused form, a failed or declined write, and a screen that went away while
// saving. In the last case it says nothing about whether the vault took the memo.
QCoro::Task<bool> ScheduleEditScreen::saveForm()
{
    if (busy())
        co_return false;
    const ScheduleTexts &t = ScheduleTexts::of(m_s.l10n.tr());
    // These checks return before setBusy(), so a refused form leaves no busy state to undo.
    switch (m_form.problem()) {
    case ScheduleEditForm::Problem::titleOrNotesEmpty:
        showMessage(t.titleAndContentRequired());
        co_return false;
    case ScheduleEditForm::Problem::noDate:
        showMessage(t.selectDate());
        co_return false;
    case ScheduleEditForm::Problem::lunarDayTooLate:
        showMessage(t.lunarDayTooLate());
        co_return false;
    case ScheduleEditForm::Problem::none:
        break;
    }
    QPointer<ScheduleEditScreen> self(this);
    setBusy(true, false);
    // The form is copied: the save goes on even when the screen is closed meanwhile.
    const ScheduleEditForm form = m_form;
    // The callback may run after the screen is gone, so it holds the clock itself and doesn't
    // reach it through m_s. The clock must therefore outlive the save.
    const Clock &clock = m_s.clock;
    // Named first: GCC 12 destroys a temporary built inside a co_await expression twice.
    auto saving = commitOnStored(form.basis(), [form, &clock](const std::optional<PasswordEntry> &stored) {
        return form.buildMemo(stored, clock.timestamp());
    });
    const std::optional<ChangeOutcome> outcome = co_await std::move(saving);
    if (!self)
        co_return false;
    setBusy(false, false);
    // An empty optional doesn't equal saved, so a failure gives false just as a declined overwrite
    // does.
    co_return outcome == ChangeOutcome::saved;
}

// Repeats while the vault reports a conflict and the user agrees to overwrite. Say the form was
// based on a memo updated at 10:00 and the stored one now says 10:05: the vault answers
// changedElsewhere, the user agrees, basis.seen becomes 10:05 and the save is tried again. Another
// change in between brings the question back.
QCoro::Task<std::optional<ChangeOutcome>>
ScheduleEditScreen::commitOnStored(ChangeBasis basis,
                                   std::function<PasswordEntry(const std::optional<PasswordEntry> &)> compose)
{
    QPointer<ScheduleEditScreen> self(this);
    VaultController &vault = m_s.vault;
    for (;;) {
        // The handler only stores the exception, so that after failure and success alike `self` is
        // tested before the screen is used. It is declared inside the loop and starts empty each
        // round.
        std::exception_ptr failure;
        ChangeOutcome outcome = ChangeOutcome::nothingToSave;
        // The callback holds its own copy of `compose`, which leaves the original for a further
        // round.
        try {
            // Built from the memo as stored when the change gets its turn: attachments or other
            // fields changed elsewhere meanwhile stay as they are.
            auto saving = vault.saveMemo(basis, {},
                                         [compose](const std::optional<PasswordEntry> &stored,
                                                   const QList<Attachment> &) { return compose(stored); });
            outcome = co_await std::move(saving);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return std::nullopt;
        const ScheduleTexts &t = ScheduleTexts::of(m_s.l10n.tr());
        const NotesTexts &notes = NotesTexts::of(m_s.l10n.tr());
        if (failure) {
            qCWarning(lcScheduleEdit) << "saving a schedule item failed";
            showMessage(t.changeFailed() + failureText(failure));
            co_return std::nullopt;
        }
        if (outcome == ChangeOutcome::deletedMeanwhile) {
            showMessage(notes.memoGoneMeanwhile());
            co_return outcome;
        }
        // Anything but a conflict ends here, a successful save included; only a conflict leads to
        // the question.
        if (outcome != ChangeOutcome::changedElsewhere)
            co_return outcome;
        const bool overwrite = co_await ask(notes.memoChangedTitle(), notes.memoChangedQuestion(), notes.overwrite());
        if (!self)
            co_return std::nullopt;
        // Read after the answer, since the memo can change again or be deleted while the question
        // is open.
        const std::optional<PasswordEntry> current = m_s.vault.passwordById(basis.id);
        if (!current)
            showMessage(notes.memoGoneMeanwhile());
        // Declining returns changedElsewhere, which the callers don't count as saved, so the
        // editor stays open with its draft.
        if (!overwrite || !current)
            co_return outcome;
        // Without this step the next round would be based on the same old state and meet the same
        // conflict again.
        basis.seen = current->updatedAt;
    }
}

// Deletes by id alone, so unlike save and detach it doesn't ask about changes made elsewhere.
QCoro::Task<void> ScheduleEditScreen::remove()
{
    if (busy() || !m_form.editMode())
        co_return;
    const ScheduleTexts &t = ScheduleTexts::of(m_s.l10n.tr());
    QPointer<ScheduleEditScreen> self(this);
    // A copy in the coroutine keeps id and title usable across the waits. Dereferencing entry()
    // relies on the edit mode test above.
    const PasswordEntry entry = *m_form.entry();
    const bool yes = co_await ask(t.deleteQuestionTitle(), t.deleteQuestion(entry.title), t.deleteAction());
    if (!self || !yes || busy())
        co_return;
    // Delete has no saving state of its own, but a second tap must not run it twice.
    setBusy(false, true);
    std::exception_ptr failure;
    try {
        co_await m_s.vault.deletePassword(entry.id);
    } catch (...) {
        failure = std::current_exception();
    }
    // When the screen is gone, neither success nor failure is reported.
    if (!self)
        co_return;
    setBusy(false, false);
    if (failure) {
        showMessage(t.changeFailed() + failureText(failure));
        co_return;
    }
    Q_EMIT finished(true);
}

// Clears the event date of the stored memo. m_form supplies only the basis, so unsaved edits in
// the form are not written.
QCoro::Task<void> ScheduleEditScreen::detach()
{
    if (busy() || !m_form.editMode())
        co_return;
    const ScheduleTexts &t = ScheduleTexts::of(m_s.l10n.tr());
    QPointer<ScheduleEditScreen> self(this);
    const bool yes = co_await ask(t.removeSchedule(), t.removeScheduleBody(), t.continueAction());
    if (!self || !yes || busy())
        co_return;
    setBusy(false, true);
    const Clock &clock = m_s.clock;
    auto detaching = commitOnStored(m_form.basis(), [&clock](const std::optional<PasswordEntry> &stored) {
        // Only the schedule goes; a memo deleted meanwhile is refused before this runs.
        return stored->copyWith({.clearEventDate = true}, clock.timestamp());
    });
    const std::optional<ChangeOutcome> outcome = co_await std::move(detaching);
    if (!self)
        co_return;
    setBusy(false, false);
    // The buttons are already enabled again here, so after a failure or a declined overwrite the
    // user can go on editing.
    if (outcome != ChangeOutcome::saved)
        co_return;
    showMessage(t.scheduleRemoved());
    Q_EMIT finished(true);
}

// Settles the draft first, then takes the memo from the vault, or the entry this screen was opened
// with if the vault has none, and waits for the memo editor. finished(true) follows whatever was
// done there.
QCoro::Task<void> ScheduleEditScreen::openFullEditor()
{
    if (busy() || !m_form.editMode())
        co_return;
    QPointer<ScheduleEditScreen> self(this);
    if (m_form.isDirty()) {
        // The memo editor opens on the memo as stored and measures its own changes against it: a
        // draft carried over would look unchanged there and be lost by its Save or Escape. So the
        // user decides here, as a desktop program asks before it leaves an unsaved document.
        QCoro::Task<DraftAnswer> asking =
            askAboutDraft(this, draftQuestion(ScheduleTexts::of(m_s.l10n.tr()).fullEditorDraftQuestion()));
        const DraftAnswer answer = co_await std::move(asking);
        if (!self || busy() || answer == DraftAnswer::cancel)
            co_return;
        // Discard needs no step of its own: the memo handed over comes from the vault, not from
        // the draft.
        if (answer == DraftAnswer::save) {
            // save() would emit finished(true) here, before the memo editor has opened; saveForm()
            // only reports the result.
            const bool saved = co_await saveForm();
            if (!self || !saved)
                co_return; // what went wrong is shown; the draft stays here
        }
    }
    // The memo as stored now: just saved, or changed elsewhere since this editor opened.
    const PasswordEntry memo = m_s.vault.passwordById(m_form.entry()->id).value_or(*m_form.entry());
    if (m_s.openMemoEditor)
        co_await m_s.openMemoEditor(memo);
    // The screen may have been deleted while the memo editor was open.
    if (!self)
        co_return;
    Q_EMIT finished(true);
}

} // namespace zevrin
