#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace zevrin {

class FlowLayout;

// An entry's tags as small "#tag" chips, at most `maxCount` of them, followed by "+N" for the rest.
// With an onTag callback the chips can be clicked; without one they only show.
class EntryTagChips : public QWidget
{
    Q_OBJECT
public:
    explicit EntryTagChips(QWidget *parent = nullptr);

    void setTags(const QStringList &tags, int maxCount, std::function<void(const QString &)> onTag = {});
    [[nodiscard]] const QStringList &tags() const { return m_tags; }

    // The "+N" text for `tagCount` tags of which `maxCount` are shown; empty when all fit.
    [[nodiscard]] static QString overflowText(qsizetype tagCount, int maxCount);

private:
    FlowLayout *m_flow;
    QStringList m_tags;
};

} // namespace zevrin
