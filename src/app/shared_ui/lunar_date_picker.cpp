/*
 * Lets the user pick a lunar date from a year field, a month list and a grid of days, with the
 * matching solar date below. m_pick holds the state: a control's signal writes to it, and the show
 * methods fill the controls from it. While they do so, m_filling silences the signal handlers,
 * which would otherwise write half-filled values back. choose() opens the dialog and resumes its
 * caller with the accepted date or with none.
 */
#include "shared_ui/lunar_date_picker.h"

#include "base/await_finished.h"
#include "l10n/date_formats.h"
#include "l10n/localization_context.h"
#include "l10n/schedule/schedule_texts.h"
#include "shared_ui/focused_wheel_filter.h"
#include "shared_ui/theme.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zevrin {

namespace {

// Six days a row: the 29 or 30 days of a lunar month fill five rows.
constexpr int kColumns = 6;

// Noon stands in for the time of day because some time zones skip midnight when their clocks
// change.
QString formatted(QDate date, const QString &skeleton, const QString &language)
{
    return DateFormats::format(QDateTime(date, QTime(12, 0)), skeleton, language);
}

} // namespace

LunarDatePicker::LunarDatePicker(LocalizationContext &l10n, const std::optional<LunarDate> &initial, QDate today,
                                 QWidget *parent)
    : QDialog(parent), m_l10n(l10n), m_pick(initial, today)
{
    setObjectName(u"lunarDatePicker"_s);
    // build() has to come first, as showPick() fills the widgets it creates. Focus starts on the
    // days, so the arrow and Page keys work at once.
    build();
    showPick();
    m_days->setFocus(Qt::OtherFocusReason);
}

void LunarDatePicker::build()
{
    const ScheduleTexts &t = ScheduleTexts::of(m_l10n.tr());
    setWindowTitle(t.lunarPickerTitle());
    auto *column = new QVBoxLayout(this);

    auto *choices = new QGridLayout;
    auto *yearLabel = new QLabel(t.lunarYear(), this);
    auto *monthLabel = new QLabel(t.lunarMonth(), this);
    for (QLabel *label : {yearLabel, monthLabel})
        label->setStyleSheet(u"color: %1;"_s.arg(theme::secondaryText.name()));
    m_year = new QSpinBox(this);
    m_year->setObjectName(u"lunarYear"_s);
    m_year->setAccessibleName(t.lunarYear());
    m_year->setRange(LunarDatePick::kFirstYear, LunarDatePick::kLastYear);
    // The year counts once typed (Enter, Tab), not at every digit on the way to it.
    m_year->setKeyboardTracking(false);
    FocusedWheelFilter::install(m_year);
    yearLabel->setBuddy(m_year);
    m_month = new QComboBox(this);
    m_month->setObjectName(u"lunarMonth"_s);
    m_month->setAccessibleName(t.lunarMonth());
    m_month->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FocusedWheelFilter::install(m_month);
    monthLabel->setBuddy(m_month);
    choices->addWidget(yearLabel, 0, 0);
    choices->addWidget(monthLabel, 0, 1);
    choices->addWidget(m_year, 1, 0);
    choices->addWidget(m_month, 1, 1);
    choices->setColumnStretch(2, 1);
    column->addLayout(choices);

    m_days = new QListWidget(this);
    m_days->setObjectName(u"lunarDays"_s);
    m_days->setAccessibleName(t.lunarDays());
    m_days->setViewMode(QListView::IconMode);
    m_days->setFlow(QListView::LeftToRight);
    m_days->setWrapping(true);
    m_days->setMovement(QListView::Static);
    m_days->setResizeMode(QListView::Adjust);
    m_days->setUniformItemSizes(true);
    m_days->setWordWrap(true);
    m_days->setSelectionMode(QAbstractItemView::SingleSelection);
    m_days->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_days->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets eventFilter() see the Page keys before the list uses them for scrolling.
    m_days->installEventFilter(this);
    column->addWidget(m_days, 0, Qt::AlignHCenter);

    m_solarDate = new QLabel(this);
    m_solarDate->setObjectName(u"lunarSolarDate"_s);
    column->addWidget(m_solarDate);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(m_l10n.tr().ok());
    m_buttons->button(QDialogButtonBox::Cancel)->setText(m_l10n.tr().cancel());
    // Nothing here is destructive: Enter anywhere in the picker takes the shown day.
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    column->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Connected only after setRange(), which may move the spin box's value and would otherwise
    // overwrite the year of the initial pick.
    connect(m_year, &QSpinBox::valueChanged, this, [this](int year) {
        if (m_filling)
            return;
        m_pick.setYear(year);
        // Another year can have other months and other month lengths, so all controls are filled
        // again.
        showPick();
    });
    connect(m_month, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means that the list has no current month, as after clear().
        if (m_filling || index < 0)
            return;
        m_pick.setMonthIndex(index);
        showPick();
    });
    // A new day changes neither the month nor the grid, so only the solar date is refreshed.
    // Rebuilding the list here would delete its items during their own signal. Row 0 is day 1.
    connect(m_days, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling || row < 0)
            return;
        m_pick.setDay(row + 1);
        showSolarDate();
    });
    // A double click takes the day, as on the solar picker.
    connect(m_days, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void LunarDatePicker::showPick()
{
    const ScheduleTexts &t = ScheduleTexts::of(m_l10n.tr());
    // Clearing and filling the controls emits their change signals; the first month added to the
    // empty combo box, for one, becomes current and would set the pick to month index 0.
    m_filling = true;
    m_year->setValue(m_pick.year());
    m_month->clear();
    for (const LunarMonth &month : m_pick.months())
        m_month->addItem(month.isLeap ? t.lunarLeapMonthName(month.month) : t.lunarMonthName(month.month));
    m_month->setCurrentIndex(m_pick.monthIndex());
    showDays();
    m_filling = false;
    // Called directly because the row handler, which normally updates this label, was silenced
    // during the filling.
    showSolarDate();
}

// Must run with m_filling set, since clear() and setCurrentRow() both change the current row. The
// grid is rebuilt from m_pick, one item for each day of its month, in order.
void LunarDatePicker::showDays()
{
    const ScheduleTexts &t = ScheduleTexts::of(m_l10n.tr());
    const QString language = m_l10n.languageCode();
    m_days->clear();
    const QFontMetrics metrics(m_days->font());
    // Column width follows the widest text in the current language, and never drops below the
    // width of a two-digit day.
    int widest = metrics.horizontalAdvance(u"30"_s);
    for (int day = 1; day <= m_pick.month().days; ++day) {
        const QDate solar = m_pick.solarDateOf(day);
        const QString shortDate = formatted(solar, u"MMMd"_s, language);
        widest = std::max(widest, metrics.horizontalAdvance(shortDate));
        // The lunar day over the solar day it falls on; the line break is layout, not wording.
        auto *item = new QListWidgetItem(QString::number(day) + u'\n' + shortDate, m_days);
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(Qt::AccessibleTextRole, t.lunarDayName(day, formatted(solar, u"yMMMMd"_s, language)));
    }
    const QSize cell(widest + 20, metrics.lineSpacing() * 2 + 16);
    m_days->setGridSize(cell);
    // Exactly six columns and room for the longest month, so Up and Down always move six days
    // and no scroll bar takes a column's room.
    const int frame = m_days->frameWidth() * 2;
    // Rounds up: (30 + 5) / 6 gives 5 rows. The size is the same for months of 29 and 30 days, so
    // the row count does not make the dialog jump.
    const int rows = (30 + kColumns - 1) / kColumns;
    // Half a cell of slack stops rounding from pushing the last column onto the next row, yet is
    // too little for a seventh one. With cells of 70 × 48 and a frame of 2 in all, the list is 457
    // × 266.
    m_days->setFixedSize(cell.width() * kColumns + frame + cell.width() / 2,
                         cell.height() * rows + frame + cell.height() / 2);
    m_days->setCurrentRow(m_pick.day() - 1);
}

void LunarDatePicker::showSolarDate()
{
    const QDate solar = m_pick.solarDateOf(m_pick.day());
    m_solarDate->setText(
        ScheduleTexts::of(m_l10n.tr()).solarDateIs(formatted(solar, u"yMMMEd"_s, m_l10n.languageCode())));
}

// Page Up and Page Down move one month back or forward while the day list has the focus. Returning
// true keeps the list from handling the key as well; other events go to the base class.
bool LunarDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_days && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            m_pick.stepMonth(key == Qt::Key_PageUp ? -1 : 1);
            showPick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// `l10n` is held by reference in the dialog and must outlive it. Cancelling and losing the dialog
// both give an empty result.
QCoro::Task<std::optional<LunarDate>> LunarDatePicker::choose(QWidget *parent, LocalizationContext &l10n,
                                                              std::optional<LunarDate> initial, QDate today)
{
    // The parent may be destroyed while the coroutine waits and take the dialog with it; QPointer
    // then turns null, which is checked before the dialog is touched again.
    QPointer<LunarDatePicker> dialog = new LunarDatePicker(l10n, initial, today, parent);
    dialog->open();
    const std::optional<int> code = co_await awaitFinished<QDialog>(dialog.data(), &QDialog::finished);
    if (!dialog || !code)
        co_return std::nullopt;
    std::optional<LunarDate> chosen;
    if (*code == QDialog::Accepted)
        chosen = dialog->chosen();
    // The date has been copied out by now. Deferred deletion keeps the dialog alive until control
    // is back in the event loop, in case its finished signal is still being delivered.
    dialog->deleteLater();
    co_return chosen;
}

} // namespace zevrin
