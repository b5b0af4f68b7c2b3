/*
 * Lays out the question put before a CSV import from a finished ImportReport; it parses nothing
 * and imports nothing. The labels are made by one helper that also collects their text, so
 * shownText() follows what is on screen. The answer is the dialog's result: accepted by the import
 * button, rejected by the cancel button.
 */
#include "features/settings/csv_import_dialog.h"

#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

CsvImportDialog::CsvImportDialog(LocalizationContext &l10n, const QString &fileName, const ImportReport &report,
                                 QWidget *parent)
    : QDialog(parent)
{
    const SettingsTexts &t = SettingsTexts::of(l10n.tr());
    setObjectName(u"csvImportDialog"_s);
    setWindowTitle(t.csvImport());
    setModal(true);
    setMinimumWidth(380);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 14);
    column->setSpacing(8);
    // Label text must go through this helper, or shownText() will lack it. Plain text format
    // matters because file names and row messages can contain markup characters, which are then
    // shown as they are. The style is optional and an empty one leaves the theme's colours.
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
    QLabel *title = addLabel(u"title"_s, t.csvImport());
    title->setFont(theme::font(16, QFont::Bold));
    column->addWidget(title);
    QLabel *name = addLabel(u"fileName"_s, fileName);
    name->setFont(theme::font(12, QFont::Bold));
    column->addWidget(name);
    const int valid = int(report.memos.size());
    const int errors = int(report.errors.size());
    // The total is the sum of both lists: 7 memos and 2 errors are shown as 9, 7 and 2.
    column->addWidget(addLabel(u"counts"_s, t.csvCounts(valid + errors, valid, errors)));
    if (errors > 0) {
        QLabel *heading = addLabel(u"errorsHeading"_s, t.errorsHeading());
        heading->setFont(theme::font(11.5, QFont::DemiBold));
        column->addWidget(heading);
        QStringList lines;
        // With 25 errors the first 20 are listed, while the counts above still say 25. The row
        // number is filled in before the message, so a "%1" inside a message is not taken for a
        // placeholder.
        for (int i = 0; i < std::min(errors, kShownErrors); ++i)
            lines << u"%1: %2"_s.arg(report.errors[i].row).arg(report.errors[i].message);
        QLabel *list = addLabel(u"errors"_s, lines.join(u'\n'));
        list->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setMaximumHeight(200);
        // The scroll area takes ownership of the label and limits its height, so long errors
        // cannot push the buttons off the screen.
        scroll->setWidget(list);
        column->addWidget(scroll);
    }
    // Both conditions are needed: a CP949 file that was read without loss gets no warning.
    if (report.readAsCp949 && report.unreadableCharacters > 0) {
        column->addWidget(addLabel(u"encodingWarning"_s, t.cp949Warning(report.unreadableCharacters),
                                   u"color: %1;"_s.arg(theme::warningText.name())));
    }
    column->addWidget(addLabel(u"plaintextWarning"_s, t.plaintextWarning(), u"color: %1;"_s.arg(theme::error.name())));
    // Cancel first, as in the program's other dialogs, whatever order the platform style prefers.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(l10n.tr().cancel(), this);
    cancel->setObjectName(u"cancelButton"_s);
    cancel->setProperty("variant", u"text"_s);
    buttons->addWidget(cancel);
    m_import = new QPushButton(t.importCount(valid), this);
    m_import->setObjectName(u"importButton"_s);
    m_import->setProperty("variant", u"primary"_s);
    // With no valid row there is nothing to import, so only cancelling remains, and the dialog
    // still serves to show the errors.
    m_import->setEnabled(valid > 0);
    buttons->addWidget(m_import);
    connect(m_import, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    column->addLayout(buttons);
}

} // namespace zevrin
