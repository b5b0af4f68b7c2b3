/*
 * Maps event kinds and the field keys of edit records to texts of the catalogue passed in, keeping
 * no language of its own.
 */
#include "l10n/l10n_helpers.h"

using namespace Qt::StringLiterals;

namespace zevrin {

QString L10nHelpers::eventKindLabel(const AppLocalizations &l10n, EventKind kind)
{
    // Without a default case, a compiler can warn when a new EventKind has no label.
    switch (kind) {
    case EventKind::birthday:
        return l10n.eventBirthday();
    case EventKind::anniversary:
        return l10n.eventAnniversary();
    case EventKind::expiry:
        return l10n.eventDueDate();
    }
    // Reached only for a value outside the listed kinds; the label is then empty.
    return {};
}

QString L10nHelpers::fieldLabel(const AppLocalizations &l10n, const QString &key)
{
    // Keys must match exactly, including case: "userId" gets a label, "userid" comes back as it
    // is.
    if (key == u"title")
        return l10n.fieldTitle();
    if (key == u"site")
        return l10n.fieldSite();
    if (key == u"userId")
        return l10n.fieldLoginId();
    if (key == u"password")
        return l10n.password();
    if (key == u"note")
        return l10n.fieldNote();
    if (key == u"attachments")
        return l10n.fieldAttachments();
    if (key == u"images")
        return l10n.fieldImages();
    if (key == u"date")
        return l10n.fieldDate();
    return key;
}

} // namespace zevrin
