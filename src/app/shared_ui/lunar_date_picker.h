#pragma once

#include "core/util/lunar_util.h"
#include "state/lunar_date_pick.h"

#include <QDate>
#include <QDialog>

#include <QCoroTask>

#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QSpinBox;

namespace zevrin {

class LocalizationContext;

// Picks a day in lunar terms: a lunar year, one of its months (the leap month where the year has
// one) and one of the month's 29 or 30 days, each day showing the solar date it falls on. The
// schedule editor and the memo editor's event panel both pick lunar dates with it.
//
// Keys: arrows move through the days, Page Up and Page Down step a month, Enter takes the day,
// Escape cancels.
class LunarDatePicker : public QDialog
{
    Q_OBJECT
public:
    LunarDatePicker(LocalizationContext &l10n, const std::optional<LunarDate> &initial, QDate today,
                    QWidget *parent = nullptr);

    [[nodiscard]] LunarDate chosen() const { return m_pick.chosen(); }

    // Opens the picker over `parent` and waits for it: the chosen date, or nothing when the user
    // cancelled or the picker went away with its parent (auto-lock) before an answer.
    [[nodiscard]] static QCoro::Task<std::optional<LunarDate>> choose(QWidget *parent, LocalizationContext &l10n,
                                                                      std::optional<LunarDate> initial, QDate today);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    // Shows what m_pick holds in every control.
    void showPick();
    void showDays();
    void showSolarDate();

    LocalizationContext &m_l10n;
    LunarDatePick m_pick;
    // Set while the controls are filled from m_pick, so their signals do not write back.
    bool m_filling = false;

    QSpinBox *m_year = nullptr;
    QComboBox *m_month = nullptr;
    QListWidget *m_days = nullptr;
    QLabel *m_solarDate = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace zevrin
