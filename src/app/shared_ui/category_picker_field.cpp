/*
 * Keeps the chosen category id in m_categoryId and redraws the drop-down from the vault's
 * categories around it. A user's pick reaches onActivated(), which either stores the id and emits
 * categoryChanged, or starts createCategory() for the last item. That dialog hands each accepted
 * name to tryAdd(), which adds it to the vault, chooses the new id, redraws and emits. The field
 * can be destroyed while these coroutines wait, so they look at a QPointer before touching it
 * again.
 */
#include "shared_ui/category_picker_field.h"

#include "base/log_categories.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/focused_wheel_filter.h"
#include "shared_ui/launch.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/text_prompt_dialog.h"
#include "shared_ui/theme.h"
#include "state/vault_controller.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace zevrin {

CategoryPickerField::CategoryPickerField(LocalizationContext &l10n, VaultController &vault, QWidget *parent)
    : QComboBox(parent), m_l10n(l10n), m_vault(vault)
{
    setObjectName(u"categoryPicker"_s);
    setMinimumHeight(38);
    FocusedWheelFilter::install(this);
    // activated fires only for a choice by the user, so the setCurrentIndex() in reload() never
    // comes back here as a pick.
    connect(this, &QComboBox::activated, this, &CategoryPickerField::onActivated);
    connect(&m_vault, &VaultController::changed, this, &CategoryPickerField::reload);
    connect(&m_l10n, &LocalizationContext::languageChanged, this, &CategoryPickerField::reload);
    reload();
}

void CategoryPickerField::setCategoryId(const std::optional<QString> &categoryId)
{
    m_categoryId = categoryId;
    reload();
}

// Reads the item on display, not m_categoryId: when the stored id names no category, this gives
// none while the stored id stays.
std::optional<QString> CategoryPickerField::shownCategoryId() const
{
    const QVariant data = currentData();
    if (!data.isValid() || data.toString() == kNewMarker)
        return std::nullopt;
    return data.toString();
}

void CategoryPickerField::reload()
{
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    // Clearing and refilling moves the current index; without the blocker, listeners would hear
    // index changes nobody chose.
    QSignalBlocker block(this);
    clear();
    addItem(t.uncategorized(), QVariant());
    // Index 0 is the uncategorised item and stays chosen if no id matches. If the second category
    // matches, count() is 3 once it is added, so shown becomes 2.
    int shown = 0;
    for (const MemoCategory &category : m_vault.categories()) {
        addItem(category.name, category.id);
        if (m_categoryId && *m_categoryId == category.id)
            shown = count() - 1;
    }
    addItem(t.newCategoryItem(), kNewMarker);
    setItemData(count() - 1, theme::primary, Qt::ForegroundRole);
    setCurrentIndex(shown);
    setAccessibleName(t.categoryLabel());
}

void CategoryPickerField::onActivated(int index)
{
    const QVariant data = itemData(index);
    if (data.toString() == kNewMarker) {
        reload(); // back to the shown category while the dialog is open
        launch(this, createCategory());
        return;
    }
    m_categoryId = data.isValid() ? std::optional<QString>(data.toString()) : std::nullopt;
    Q_EMIT categoryChanged(m_categoryId);
}

QCoro::Task<std::optional<QString>> CategoryPickerField::tryAdd(QString name)
{
    if (name.trimmed().isEmpty())
        co_return QString(); // stays open, no message
    QPointer<CategoryPickerField> self(this);
    try {
        const std::optional<MemoCategory> added = co_await m_vault.addCategory(name);
        if (!self)
            co_return std::nullopt;
        // No value from the vault is reported as a taken name; the returned text keeps the dialog
        // open.
        if (!added)
            co_return NotesTexts::of(m_l10n.tr()).nameInUse();
        // The id must be stored before reload(), which selects the item by it.
        m_categoryId = added->id;
        reload();
        Q_EMIT categoryChanged(m_categoryId);
        co_return std::nullopt;
    } catch (const std::exception &error) {
        qCWarning(lcPicker) << "adding a category failed:" << error.what();
        if (!self)
            co_return std::nullopt;
        co_return NotesTexts::of(m_l10n.tr()).changeFailed(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> CategoryPickerField::createCategory()
{
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    QPointer<CategoryPickerField> self(this);
    std::function<QCoro::Task<std::optional<QString>>(QString)> check =
        [self](QString name) -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await self->tryAdd(name);
    };
    TextPromptDialog::Options options{.title = t.newCategoryTitle(),
                                      .message = {},
                                      .text = {},
                                      .hint = t.newCategoryName(),
                                      .cancelLabel = m_l10n.tr().cancel(),
                                      .acceptLabel = t.add(),
                                      .maxLength = 0,
                                      .digitsKeyboard = false,
                                      .check = std::move(check)};
    // The prompt's result is not needed, as tryAdd() has already chosen the category.
    co_await prompt(this, std::move(options));
}

} // namespace zevrin
