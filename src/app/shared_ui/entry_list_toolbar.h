#pragma once

#include "core/util/entry_sort.h"
#include "data/models/memo_category.h"

#include <QList>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QMenu;
class QPushButton;
class QToolButton;

namespace zevrin {

class LocalizationContext;
class VaultController;

// One row over a list of entries: category chips (all, uncategorised, one per category) with the
// button that manages categories, the sort menu and, when asked for, the list/grid switch. It
// keeps nothing of its own: the screen hands in the state and hears every choice through signals.
class EntryListToolbar : public QWidget
{
    Q_OBJECT
public:
    struct State
    {
        QList<MemoCategory> categories;
        std::optional<QString> selectedCategoryId; // none: all; "": uncategorised
        EntrySort sort = EntrySort::updatedDesc;
        bool grid = false;
        bool showGridToggle = true;
    };

    EntryListToolbar(LocalizationContext &l10n, VaultController &vault, QWidget *parent = nullptr);

    void setState(const State &state);
    [[nodiscard]] const State &state() const { return m_state; }
    [[nodiscard]] QMenu *sortMenu() const { return m_sortMenu; }

    // The chip of a filter value (none for all, "" for uncategorised).
    [[nodiscard]] QPushButton *chipFor(const std::optional<QString> &categoryId) const;

    void retranslate();

Q_SIGNALS:
    void categoryChosen(const std::optional<QString> &categoryId);
    void sortChosen(zevrin::EntrySort sort);
    void gridChosen(bool grid);

private:
    void rebuildChips();
    void rebuildSortMenu();
    void refreshGridButton();

    LocalizationContext &m_l10n;
    VaultController &m_vault;
    State m_state;
    QWidget *m_chipStrip;
    QHBoxLayout *m_chipRow;
    QList<QPair<std::optional<QString>, QPushButton *>> m_chips;
    QToolButton *m_manage;
    QToolButton *m_sort;
    QMenu *m_sortMenu;
    QToolButton *m_gridToggle;
};

} // namespace zevrin
