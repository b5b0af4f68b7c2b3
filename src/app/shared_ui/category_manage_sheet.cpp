/*
 * Lets the user add, rename and delete the vault's categories. Buttons and the name field launch
 * coroutines that call VaultController; the rows are not edited directly but rebuilt from the
 * vault whenever it emits changed. Adding, renaming and deleting share m_busy: each returns if it
 * is set, sets it before its await and clears it afterwards, so one change runs at a time. The
 * sheet may be destroyed during an await, so each of them checks a QPointer before using members
 * again. A refused name appears in the error label, an exception in the snackbar.
 */
#include "shared_ui/category_manage_sheet.h"

#include "base/await_finished.h"
#include "base/log_categories.h"
#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/launch.h"
#include "shared_ui/list_glyphs.h"
#include "shared_ui/sheet_handle.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/text_prompt_dialog.h"
#include "shared_ui/theme.h"
#include "state/vault_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

CategoryManageSheet::CategoryManageSheet(LocalizationContext &l10n, VaultController &vault, QWidget *parent)
    : QDialog(parent), m_l10n(l10n), m_vault(vault), m_rows(new QVBoxLayout), m_field(new QLineEdit(this)),
      m_error(new QLabel(this))
{
    const NotesTexts &t = NotesTexts::of(l10n.tr());
    setObjectName(u"categoryManageSheet"_s);
    setWindowTitle(t.manageCategories());
    setModal(true);
    setMinimumSize(420, 440);

    auto *column = new QVBoxLayout(this);
    // Padded at the bottom so the name field stays clear of an on-screen keyboard.
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(8);
    column->addWidget(makeSheetHandle(this), 0, Qt::AlignHCenter);
    auto *title = new QLabel(t.manageCategories(), this);
    title->setFont(theme::font(18, QFont::Bold));
    column->addWidget(title);
    auto *note = new QLabel(t.categoryDeleteNote(), this);
    note->setProperty("role", u"secondary"_s);
    note->setWordWrap(true);
    note->setFont(theme::font(12));
    column->addWidget(note);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    listColumn->addLayout(m_rows);
    // The stretch below m_rows takes the spare height, so a short list stays at the top.
    listColumn->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    auto *addRow = new QHBoxLayout;
    m_field->setObjectName(u"newCategoryName"_s);
    m_field->setPlaceholderText(t.newCategoryName());
    m_field->setAccessibleName(t.newCategoryName());
    addRow->addWidget(m_field, 1);
    auto *add = new QPushButton(t.add(), this);
    add->setObjectName(u"addCategory"_s);
    add->setProperty("variant", u"primary"_s);
    // Return in the field already calls addCategory() through returnPressed; an auto-default
    // button could be clicked by the dialog for the same key press.
    add->setAutoDefault(false);
    m_addButton = add;
    addRow->addWidget(add);
    column->addLayout(addRow);
    m_error->setObjectName(u"categoryError"_s);
    m_error->setProperty("box", u"error"_s);
    m_error->hide();
    column->addWidget(m_error);

    connect(add, &QPushButton::clicked, this, [this] { launch(this, addCategory()); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { launch(this, addCategory()); });
    connect(&m_vault, &VaultController::changed, this, &CategoryManageSheet::rebuild);
    // The signal covers later changes only, so the first set of rows is built here.
    rebuild();
}

QString CategoryManageSheet::errorText() const
{
    // isHidden() reflects the label's own state, so the text is also reported correctly before the
    // sheet is shown.
    return m_error->isHidden() ? QString() : m_error->text();
}

void CategoryManageSheet::setError(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

void CategoryManageSheet::setBusy(bool busy)
{
    // Disabling buttons is not enough: Return in the field, which stays enabled, still reaches
    // addCategory(), and rows rebuilt during a change read the flag for their initial state.
    m_busy = busy;
    m_addButton->setEnabled(!busy);
    // Covers the edit and delete buttons of the rows; the add button is a QPushButton, which this
    // search does not find, hence its own line above.
    for (QToolButton *button : findChildren<QToolButton *>())
        button->setEnabled(!busy);
}

void CategoryManageSheet::reportFailure(const std::exception &error)
{
    qCWarning(lcCategories) << "category change failed:" << error.what();
    Snackbar::of(this)->showMessage(NotesTexts::of(m_l10n.tr()).changeFailed(QString::fromUtf8(error.what())));
}

void CategoryManageSheet::rebuild()
{
    // takeAt() hands over the layout item but not the widget, which stays a child of the list. It
    // is hidden at once because deleteLater() acts only back in the event loop, and until then old
    // rows would show among the new ones. The delay also matters if a rebuild starts within a
    // click on one of these very buttons.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    for (const MemoCategory &category : m_vault.categories()) {
        auto *row = new QWidget;
        row->setObjectName(u"categoryRow"_s);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 2, 0, 2);
        auto *name = new QLabel(category.name, row);
        name->setObjectName(u"categoryName"_s);
        line->addWidget(name, 1);
        auto *edit = new QToolButton(row);
        edit->setObjectName(u"editCategory"_s);
        edit->setIcon(Icons::icon(glyphs::edit, theme::secondaryText, 20));
        edit->setToolTip(t.edit());
        edit->setAccessibleName(t.editCategoryNamed(category.name));
        line->addWidget(edit);
        auto *remove = new QToolButton(row);
        remove->setObjectName(u"deleteCategory"_s);
        remove->setIcon(Icons::icon(glyphs::bin, theme::error, 20));
        remove->setToolTip(t.delete_());
        remove->setAccessibleName(t.deleteCategoryNamed(category.name));
        line->addWidget(remove);
        // Copies for the click handlers, since `category` refers to an element of the vault's
        // list, which may have changed by the time of a click.
        const QString id = category.id;
        const QString current = category.name;
        connect(edit, &QToolButton::clicked, this, [this, id, current] { launch(this, editCategory(id, current)); });
        connect(remove, &QToolButton::clicked, this, [this, id] { launch(this, deleteCategory(id)); });
        // A rebuild in the middle of a change must not offer live buttons; setBusy(false) enables
        // them later.
        edit->setEnabled(!m_busy);
        remove->setEnabled(!m_busy);
        m_rows->addWidget(row);
    }
}

QCoro::Task<void> CategoryManageSheet::addCategory()
{
    // Surrounding blanks are dropped, so "  Work " is added as "Work" and a field of blanks does
    // nothing.
    const QString name = m_field->text().trimmed();
    if (name.isEmpty() || m_busy)
        co_return;
    QPointer<CategoryManageSheet> self(this);
    setBusy(true);
    try {
        const std::optional<MemoCategory> added = co_await m_vault.addCategory(name);
        if (!self)
            co_return;
        // No value means the name was refused. The typed text stays in the field to be corrected,
        // whereas a success clears both the error and the field.
        if (!added) {
            setError(NotesTexts::of(m_l10n.tr()).nameInUse());
        } else {
            setError({});
            m_field->clear();
        }
    } catch (const std::exception &error) {
        if (self)
            reportFailure(error);
    }
    // Placed after the catch so that success and failure both make the buttons usable again.
    if (self)
        setBusy(false);
}

QCoro::Task<void> CategoryManageSheet::editCategory(QString id, QString currentName)
{
    if (m_busy)
        co_return;
    QPointer<CategoryManageSheet> self(this);
    const NotesTexts &t = NotesTexts::of(m_l10n.tr());
    TextPromptDialog::Options options{.title = t.edit(),
                                      .message = {},
                                      .text = currentName,
                                      .hint = t.newCategoryName(),
                                      .cancelLabel = m_l10n.tr().cancel(),
                                      .acceptLabel = t.save(),
                                      .maxLength = 0,
                                      .digitsKeyboard = false,
                                      .check = {}};
    // m_busy is not set while the prompt is open, so another change may start meanwhile;
    // renameCategory() therefore checks the flag again itself.
    const std::optional<QString> text = co_await prompt(this, std::move(options));
    if (!self || !text)
        co_return;
    co_await renameCategory(id, *text);
}

// Id and name are taken by value so that the coroutine keeps its own copies across the await.
QCoro::Task<void> CategoryManageSheet::renameCategory(QString id, QString name)
{
    if (name.trimmed().isEmpty() || m_busy)
        co_return;
    QPointer<CategoryManageSheet> self(this);
    setBusy(true);
    try {
        const bool renamed = co_await m_vault.renameCategory(id, name);
        if (self && !renamed)
            setError(NotesTexts::of(m_l10n.tr()).nameInUse());
    } catch (const std::exception &error) {
        if (self)
            reportFailure(error);
    }
    if (self)
        setBusy(false);
}

// Starts without asking for confirmation. The row is not removed here; it goes when the vault's
// changed signal triggers a rebuild.
QCoro::Task<void> CategoryManageSheet::deleteCategory(QString id)
{
    if (m_busy)
        co_return;
    QPointer<CategoryManageSheet> self(this);
    setBusy(true);
    try {
        co_await m_vault.deleteCategory(id);
    } catch (const std::exception &error) {
        if (self)
            reportFailure(error);
    }
    if (self)
        setBusy(false);
}

[[nodiscard]] QCoro::Task<void> showCategoryManageSheet(QWidget *parent, LocalizationContext &l10n,
                                                        VaultController &vault)
{
    // The parent can destroy the sheet while this waits, hence the QPointer. open() does not
    // block, so the end is awaited through the finished signal. Deletion is deferred because the
    // coroutine may resume while the sheet is still emitting that signal; without it the closed
    // sheet would stay until its parent dies.
    QPointer<CategoryManageSheet> sheet = new CategoryManageSheet(l10n, vault, parent);
    sheet->open();
    co_await awaitFinished<QDialog>(sheet.data(), &QDialog::finished);
    if (sheet)
        sheet->deleteLater();
}

} // namespace zevrin
