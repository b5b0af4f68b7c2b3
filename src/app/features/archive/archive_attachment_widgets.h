#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QToolButton;

namespace zevrin {

// A square picture tile, cropped to fill, with a small round remove button at its top right.
// Without a picture it is blank (still loading, or the file is missing); the add tile shows an
// add-photo mark instead.
class ArchiveImageTile : public QWidget
{
    Q_OBJECT
public:
    explicit ArchiveImageTile(bool addTile, QWidget *parent = nullptr);
    void setImage(const QImage &image);
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }
    [[nodiscard]] QSize sizeHint() const override { return {160, 160}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return width; }

Q_SIGNALS:
    void clicked();
    void removeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_addTile;
    QImage m_image;
    QToolButton *m_remove = nullptr;
};

// One non-picture attachment: the extension as a badge, the name, export and remove.
class ArchiveFileRow : public QWidget
{
    Q_OBJECT
public:
    ArchiveFileRow(const QString &fileName, const QString &exportTip, const QString &removeTip,
                   QWidget *parent = nullptr);

Q_SIGNALS:
    void opened();
    void exportClicked();
    void removeClicked();
};

} // namespace zevrin
