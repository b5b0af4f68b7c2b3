/*
 * Builds the controls for one segment card and keeps them in step with the segment. The
 * constructor creates the widgets that the segment's type needs and then calls setSegment() to
 * fill them in. A choice by the user leaves as a signal carrying the one changed field, or as a
 * request for fixed digits; m_segment changes when setSegment() is called, not when a choice is
 * made. Because the widgets depend on the type, setSegment() must be given a segment of the type
 * the widget was built for.
 */
#include "features/password_rules/rule_segment_options.h"

#include "l10n/localization_context.h"
#include "l10n/notes/notes_texts.h"
#include "shared_ui/focused_wheel_filter.h"
#include "shared_ui/theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace zevrin {

RuleSegmentOptions::RuleSegmentOptions(LocalizationContext &l10n, const RuleSegment &segment, QWidget *parent)
    : QWidget(parent), m_l10n(l10n), m_segment(segment)
{
    setObjectName(u"segmentOptions"_s);
    setAutoFillBackground(false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The stretch comes first, so the controls added after it sit at the right edge.
    row->addStretch(1);
    const NotesTexts &t = NotesTexts::of(l10n.tr());
    switch (segment.type) {
    case SegmentType::base:
        break;
    case SegmentType::digits: {
        m_fixed = new QLabel(this);
        m_fixed->setObjectName(u"fixedDigits"_s);
        m_fixed->setFont(theme::font(14, QFont::DemiBold));
        row->addWidget(m_fixed);
        m_first = new QComboBox(this);
        m_first->setObjectName(u"digitMode"_s);
        // The order must follow the numeric values of DigitMode: the handler below casts the item
        // index to a mode, and setSegment() casts it back.
        m_first->addItems({t.digitsYYYY(), t.digitsYY(), t.digitsMM(), t.digitsMMYY(), t.digitsFixed()});
        m_first->setAccessibleName(t.segmentDigits());
        row->addWidget(m_first);
        // activated is sent for a user's choice and not for setCurrentIndex(), so setSegment() can
        // update the box without causing another change request.
        connect(m_first, &QComboBox::activated, this, [this](int index) {
            const auto mode = static_cast<DigitMode>(index);
            if (mode == DigitMode::fixed) {
                // The box already shows the new item here, so this puts it back to the mode in
                // m_segment. If that mode is already fixed, the box stays as it is and the digits
                // are simply asked for again.
                setSegment(m_segment); // the mode changes only once digits are given
                Q_EMIT fixedDigitsRequested();
                return;
            }
            Q_EMIT changeRequested({.digitMode = mode});
        });
        break;
    }
    case SegmentType::special:
        m_first = new QComboBox(this);
        m_first->setObjectName(u"symbol"_s);
        m_first->addItems(kSymbols);
        m_first->setAccessibleName(t.segmentSymbol());
        row->addWidget(m_first);
        // By the shown text, not by position: a stored symbol outside the list is added as an
        // eighth item.
        connect(m_first, &QComboBox::activated, this,
                [this](int index) { Q_EMIT changeRequested({.symbol = m_first->itemText(index)}); });
        break;
    case SegmentType::site:
        m_first = new QComboBox(this);
        m_first->setObjectName(u"siteLength"_s);
        m_first->addItems({t.firstLetters(1), t.firstLettersPlural(2)});
        m_first->setAccessibleName(t.segmentSite());
        row->addWidget(m_first);
        m_second = new QComboBox(this);
        m_second->setObjectName(u"siteCase"_s);
        m_second->addItems({t.lowercase(), t.uppercase()});
        m_second->setAccessibleName(t.segmentSite());
        row->addWidget(m_second);
        // Item 0 stands for one letter and item 1 for two, hence the + 1; setSegment() subtracts
        // it again.
        connect(m_first, &QComboBox::activated, this,
                [this](int index) { Q_EMIT changeRequested({.siteLen = index + 1}); });
        connect(m_second, &QComboBox::activated, this,
                [this](int index) { Q_EMIT changeRequested({.siteUpper = index == 1}); });
        break;
    }
    // m_second exists for site segments alone, and base segments have neither box, so both
    // pointers can be null here.
    for (QComboBox *choice : {m_first, m_second}) {
        if (choice)
            FocusedWheelFilter::install(choice);
    }
    setSegment(segment);
}

void RuleSegmentOptions::setSegment(const RuleSegment &segment)
{
    m_segment = segment;
    switch (segment.type) {
    case SegmentType::base:
        break;
    case SegmentType::digits:
        m_fixed->setText(segment.fixedDigits);
        m_fixed->setVisible(segment.digitMode == DigitMode::fixed && !segment.fixedDigits.isEmpty());
        m_first->setCurrentIndex(static_cast<int>(segment.digitMode));
        break;
    case SegmentType::special: {
        const qsizetype index = kSymbols.indexOf(segment.symbol);
        // With "?" as the symbol, the first call appends it at index 7, after the seven of
        // kSymbols. Later calls find it by its text and don't add it twice.
        if (index < 0) {
            // A symbol from elsewhere is shown as it is.
            if (m_first->findText(segment.symbol) < 0)
                m_first->addItem(segment.symbol);
            m_first->setCurrentText(segment.symbol);
        } else {
            m_first->setCurrentIndex(static_cast<int>(index));
        }
        break;
    }
    case SegmentType::site:
        // The clamp keeps the index within the two items: a length of 0 selects item 0, a length
        // of 5 selects item 1.
        m_first->setCurrentIndex(std::clamp(segment.siteLen, 1, 2) - 1);
        m_second->setCurrentIndex(segment.siteUpper ? 1 : 0);
        break;
    }
}

} // namespace zevrin
