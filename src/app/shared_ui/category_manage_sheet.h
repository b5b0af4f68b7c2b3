#pragma once

#include <QDialog>

#include <QCoroTask>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zevrin {

class LocalizationContext;
class VaultController;

// The sheet in which the user adds, renames and deletes categories. It shows the vault's
// categories as they are and redraws whenever the vault announces a change.
class CategoryManageSheet : public QDialog
{
    Q_OBJECT
public:
    CategoryManageSheet(LocalizationContext &l10n, VaultController &vault, QWidget *parent = nullptr);

    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QLineEdit *nameField() const { return m_field; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // "Add" (also Enter in the field): adds the trimmed name; a taken name shows the error.
    [[nodiscard]] QCoro::Task<void> addCategory();
    // "Edit": asks for the new name, then renames.
    [[nodiscard]] QCoro::Task<void> editCategory(QString id, QString currentName);
    // The rename itself, after the dialog.
    [[nodiscard]] QCoro::Task<void> renameCategory(QString id, QString name);
    // "Delete": at once, without a question; the category's entries become uncategorised.
    [[nodiscard]] QCoro::Task<void> deleteCategory(QString id);

private:
    void rebuild();
    void setError(const QString &text);
    void setBusy(bool busy);
    void reportFailure(const std::exception &error);

    LocalizationContext &m_l10n;
    VaultController &m_vault;
    QVBoxLayout *m_rows;
    QLineEdit *m_field;
    QLabel *m_error;
    QWidget *m_addButton;
    bool m_busy = false;
};

// Opens the sheet over `parent` and completes when it closes.
[[nodiscard]] QCoro::Task<void> showCategoryManageSheet(QWidget *parent, LocalizationContext &l10n,
                                                        VaultController &vault);

} // namespace zevrin
