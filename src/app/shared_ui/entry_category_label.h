#pragma once

#include <QLabel>

namespace zevrin {

// An entry's category name in small grey text within a thin rounded border.
class EntryCategoryLabel : public QLabel
{
    Q_OBJECT
public:
    explicit EntryCategoryLabel(const QString &name, QWidget *parent = nullptr);
};

} // namespace zevrin
