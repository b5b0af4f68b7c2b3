/*
 * Presents the result of reading another program's export, taking the new memos, duplicates and
 * new categories from the ImportPlan and the format, notes and row errors from the ExportReport.
 * Sections without content are left out, while the counts and the warning about the unencrypted
 * export are shown in every case. The dialog changes nothing itself: its accepted or rejected
 * result tells the caller whether to carry out the plan.
 */
#include "features/settings/export_import_dialog.h"

#include "l10n/importer/import_texts.h"
#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "shared_ui/theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

ExportImportDialog::ExportImportDialog(LocalizationContext &l10n, const QString &fileName, const ExportReport &report,
                                       const ImportPlan &plan, QWidget *parent)
    : QDialog(parent)
{
    const ImportTexts &t = ImportTexts::of(l10n.tr());
    setObjectName(u"exportImportDialog"_s);
    setWindowTitle(t.importFromApp());
    setModal(true);
    setMinimumWidth(420);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 14);
    column->setSpacing(8);
    // Captures by reference, which is fine because it is used only inside this constructor. Each
    // call adds one line to m_shown in the order of the calls, so moving a call also changes
    // shownText().
    const auto addLabel = [&](const QString &name, const QString &text, const QString &style = {}) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setFont(theme::font(10.5));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (!style.isEmpty())
            label->setStyleSheet(style);
        m_shown += text + u'\n';
        return label;
    };
    QLabel *title = addLabel(u"title"_s, t.importFromApp());
    title->setFont(theme::font(16, QFont::Bold));
    column->addWidget(title);
    QLabel *name = addLabel(u"fileName"_s, fileName);
    name->setFont(theme::font(12, QFont::Bold));
    column->addWidget(name);
    column->addWidget(
        addLabel(u"format"_s, exportFormatTitle(report.format), u"color: %1;"_s.arg(theme::secondaryText.name())));
    // Counts the plan's memos, not the report's, since the plan keeps duplicates apart. With 12
    // new memos, 3 duplicates and 1 bad row the line gets 12, 3 and 1, and the button offers 12.
    const int fresh = int(plan.memos.size());
    const int errors = int(report.errors.size());
    column->addWidget(addLabel(u"counts"_s, t.summaryCounts(fresh, plan.duplicates, errors)));
    // One line covers both kinds, so it appears if either is above zero: no cards and 2 identities
    // still give a line, with 0 and 2.
    if (report.cardsAsNotes > 0 || report.identitiesAsNotes > 0)
        column->addWidget(addLabel(u"asNotes"_s, t.cardsAsNotes(report.cardsAsNotes, report.identitiesAsNotes)));
    if (!plan.newCategories.isEmpty()) {
        QStringList names;
        for (const MemoCategory &category : plan.newCategories)
            names << category.name;
        column->addWidget(addLabel(u"newCategories"_s, t.newCategories(names.join(u", "_s))));
    }
    if (errors > 0) {
        QLabel *heading = addLabel(u"errorsHeading"_s, SettingsTexts::of(l10n.tr()).errorsHeading());
        heading->setFont(theme::font(11.5, QFont::DemiBold));
        column->addWidget(heading);
        QStringList lines;
        // Only the list is cut at kShownErrors; the counts line keeps the full number. An error in
        // row 4 appears as "4: " followed by its message.
        for (int i = 0; i < std::min(errors, kShownErrors); ++i)
            lines << u"%1: %2"_s.arg(report.errors[i].row).arg(report.errors[i].message);
        QLabel *list = addLabel(u"errors"_s, lines.join(u'\n'));
        list->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Keeps a long list within 200 pixels, so the warning and the buttons below it stay in
        // reach.
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setMaximumHeight(200);
        scroll->setWidget(list);
        column->addWidget(scroll);
    }
    column->addWidget(addLabel(u"plaintextWarning"_s, t.exportWarning(), u"color: %1;"_s.arg(theme::error.name())));
    // The button box arranges the buttons by role as the platform style wants, so their order on
    // screen does not follow the order of these calls.
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(l10n.tr().cancel(), QDialogButtonBox::RejectRole);
    m_import = buttons->addButton(SettingsTexts::of(l10n.tr()).importCount(fresh), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(u"importButton"_s);
    m_import->setProperty("variant", u"primary"_s);
    // A file that holds only duplicates or errors can be looked at but not accepted.
    m_import->setEnabled(fresh > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

} // namespace zevrin
