/*
 * Builds a small signature, two right-aligned lines of text beside the brand mark, wholly in the
 * constructor; the labels and the mark are children of the badge and are destroyed with it.
 */
#include "shared_ui/brand_badge.h"

#include "l10n/app_localizations.h"
#include "shared_ui/brand_logo.h"
#include "shared_ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zevrin {

BrandBadge::BrandBadge(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("brandBadge"));
    setAccessibleName(QStringLiteral("Zevrin"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    auto *name = new QLabel(AppLocalizations::brandKoreanName(), this);
    name->setFont(theme::font(11, QFont::Bold));
    name->setStyleSheet(QStringLiteral("color: %1;").arg(theme::primary.name()));
    name->setAlignment(Qt::AlignRight);
    auto *caption = new QLabel(AppLocalizations::brandBadgeCaption(), this);
    caption->setFont(theme::font(9, QFont::DemiBold));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(theme::secondaryText.name()));
    caption->setAlignment(Qt::AlignRight);
    lines->addWidget(name);
    lines->addWidget(caption);
    row->addLayout(lines);
    // The mark fixes its own size at 22 x 22, so spare width goes to the text column, whose right
    // alignment keeps both lines next to the mark.
    row->addWidget(new BrandLogo(22, theme::primary, Qt::white, this));
}

} // namespace zevrin
