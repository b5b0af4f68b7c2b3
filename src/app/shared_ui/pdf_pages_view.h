#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSet>

#include <memory>

class QLabel;

namespace zevrin {

class PdfDocument;

// The pages of a PDF document in one column, scrolled vertically, with a small counter
// "current / count" at the bottom right. Only the pages near the visible ones are rendered (on
// worker threads) and kept, so a long document costs the memory of a few pages.
class PdfPagesView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kSpacing = 12;
    static constexpr int kMaxPageWidth = 1000;
    static constexpr int kKeptAround = 2; // pages kept beyond the visible ones, each way

    explicit PdfPagesView(QWidget *parent = nullptr);
    ~PdfPagesView() override;

    void setDocument(std::shared_ptr<const PdfDocument> document);
    [[nodiscard]] int pageCount() const { return int(m_layout.size()); }
    // 1-based; 0 without pages.
    [[nodiscard]] int currentPage() const { return m_current; }
    [[nodiscard]] QString counterText() const;
    // Rendered pages held in memory now.
    [[nodiscard]] int renderedPages() const { return int(m_rendered.size()); }
    [[nodiscard]] bool isRendering() const { return !m_pending.isEmpty(); }
    void scrollToPage(int page);

    // Page width as a share of the fitted width (the view's width, at most kMaxPageWidth); wider
    // pages scroll sideways. The page in the middle of the view stays there.
    static constexpr qreal kMinZoom = 0.5;
    static constexpr qreal kMaxZoom = 3.0;
    [[nodiscard]] qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    void zoomBy(qreal factor) { setZoom(m_zoom * factor); }

Q_SIGNALS:
    void currentPageChanged(int page);
    void pageRendered(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void relayout();
    void updateCurrentPage();
    void renderVisiblePages();
    void placeCounter();
    [[nodiscard]] std::pair<int, int> visibleRange() const;
    [[nodiscard]] int pageWidth() const;
    void restartAt(int page);

    std::shared_ptr<const PdfDocument> m_document;
    QList<QRect> m_layout; // page rectangles in content coordinates
    QHash<int, QImage> m_rendered;
    QSet<int> m_pending;
    int m_generation = 0; // a new width makes earlier renders stale
    int m_current = 0;
    qreal m_zoom = 1.0;
    QLabel *m_counter;
};

} // namespace zevrin
