#pragma once

#include "data/models/password_rule.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace zevrin {

class LocalizationContext;

// The options of one segment card on the rule screen: the digit mode (with the fixed digits), the
// symbol, or the site letters and their case. The base word segment has none.
class RuleSegmentOptions : public QWidget
{
    Q_OBJECT
public:
    static inline const QStringList kSymbols = {QStringLiteral("@"), QStringLiteral("#"), QStringLiteral("!"),
                                                QStringLiteral("$"), QStringLiteral("%"), QStringLiteral("&"),
                                                QStringLiteral("*")};

    RuleSegmentOptions(LocalizationContext &l10n, const RuleSegment &segment, QWidget *parent = nullptr);

    void setSegment(const RuleSegment &segment);

Q_SIGNALS:
    void changeRequested(const zevrin::RuleSegmentChanges &changes);
    // "Fixed digits" was chosen: the digits are asked for before the mode changes.
    void fixedDigitsRequested();

private:
    LocalizationContext &m_l10n;
    RuleSegment m_segment;
    QLabel *m_fixed = nullptr;
    QComboBox *m_first = nullptr;
    QComboBox *m_second = nullptr;
};

} // namespace zevrin
