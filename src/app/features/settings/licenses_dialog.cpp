/*
 * Builds one read-only text from the list of components and shows it under the program's name and
 * version. The work is done in the constructor, so the texts stay in the language that was current
 * when the dialog was opened.
 */
#include "features/settings/licenses_dialog.h"

#include "l10n/localization_context.h"
#include "l10n/settings/settings_texts.h"
#include "shared_ui/license_list.h"
#include "shared_ui/theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zevrin {

LicensesDialog::LicensesDialog(LocalizationContext &l10n, const QString &version, QWidget *parent) : QDialog(parent)
{
    const SettingsTexts &t = SettingsTexts::of(l10n.tr());
    setObjectName(u"licensesDialog"_s);
    setWindowTitle(t.licenses());
    resize(560, 520);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    // With an empty version the pattern leaves a space at the end, which trimmed() removes.
    auto *title = new QLabel(u"%1 %2"_s.arg(l10n.tr().productName(), version).trimmed(), this);
    title->setFont(theme::font(16, QFont::Bold));
    column->addWidget(title);
    auto *text = new QPlainTextEdit(this);
    text->setObjectName(u"licenseText"_s);
    text->setReadOnly(true);
    text->setAccessibleName(t.licenses());
    QString all;
    for (const LicensedComponent &component : LicenseList::builtIn()) {
        all += component.name + u'\n' + t.licenseName(component.license) + u'\n';
        if (!component.copyright.isEmpty())
            all += u"© "_s + component.copyright + u'\n';
        if (!component.homepage.isEmpty())
            all += component.homepage + u'\n';
        if (!component.fullText.isEmpty())
            all += u'\n' + component.fullText.trimmed() + u'\n';
        else if (!component.package.isEmpty())
            all += t.licenseTextAt(u"/usr/share/doc/%1/copyright"_s.arg(component.package)) + u'\n';
        all += u"\n\n"_s;
    }
    // Each component adds at least its line breaks, so the text is empty only when the list is.
    text->setPlainText(all.isEmpty() ? t.noLicenses() : all);
    column->addWidget(text, 1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(l10n.tr().close(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

} // namespace zevrin
