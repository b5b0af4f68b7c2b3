#pragma once

#include <QWidget>

namespace zevrin {

// Small brand signature at the right end of the list screens' title bars.
class BrandBadge : public QWidget
{
    Q_OBJECT
public:
    explicit BrandBadge(QWidget *parent = nullptr);
};

} // namespace zevrin
