#pragma once

#include <QComboBox>

#include <QCoroTask>

#include <optional>

namespace zevrin {

class LocalizationContext;
class VaultController;

// The category drop-down of an editor: "Uncategorized", the vault's categories, and a last item
// that creates a new category and chooses it.
class CategoryPickerField : public QComboBox
{
    Q_OBJECT
public:
    static inline const QString kNewMarker = QStringLiteral("__new__");

    CategoryPickerField(LocalizationContext &l10n, VaultController &vault, QWidget *parent = nullptr);

    // The entry's category; an id that names no category shows "Uncategorized".
    void setCategoryId(const std::optional<QString> &categoryId);
    [[nodiscard]] std::optional<QString> shownCategoryId() const;

    // The new-category dialog and, when it succeeds, the choice of the new category.
    [[nodiscard]] QCoro::Task<void> createCategory();
    // The check behind the dialog's "Add": none when the category was made (its id is reported),
    // an error text when the name is taken, an empty text to stay open silently.
    [[nodiscard]] QCoro::Task<std::optional<QString>> tryAdd(QString name);

    void reload();

Q_SIGNALS:
    void categoryChanged(const std::optional<QString> &categoryId);

private:
    void onActivated(int index);

    LocalizationContext &m_l10n;
    VaultController &m_vault;
    std::optional<QString> m_categoryId;
};

} // namespace zevrin
