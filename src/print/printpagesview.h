#pragma once
// The print preview's pages: one column of pages on a grey ground, a page
// interval apart, scrolled through; at zoom 1 a page shows at its size on
// paper. Only the pages in view are painted, each from the printout as a
// picture at the scale shown, and the last few pictures are kept, so a
// printout of thousands of pages costs what a screenful of them does.
#include <QGraphicsView>
#include <QImage>
#include <list>

class QPrinter;

namespace qv {

class DocumentPrintout;

class PrintPagesView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr int PageInterval = 8;

    // The pages of printout as counted for printer; both outlive the view.
    PrintPagesView(QPrinter &printer, DocumentPrintout &printout, QWidget *parent = nullptr);

    // The printout was counted anew: pages of it.
    void setPageCount(int pages);
    // More pages of the same count came in (the view stays where it is).
    void growPageCount(int pages);
    // The pages shown are painted again (the number of pages is known).
    void repaintPages();
    int pageCount() const { return m_pages; }
    // The page in the middle of the view, from 1 (0 without pages).
    int currentPage() const { return m_current; }
    // Scrolls page to the top of the view.
    void setCurrentPage(int page);
    void setZoom(qreal factor);

signals:
    void currentPageChanged(int page);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF paperSize() const;
    QRectF pageRect(int page) const;
    const QImage &picture(int page, const QSize &pixels);
    void followScroll();
    void forgetPictures();
    void fitScene();

    QPrinter &m_printer;
    DocumentPrintout &m_printout;
    int m_pages = 0;
    int m_current = 0;
    qreal m_zoom = 1;
    bool m_scrolling = false;
    struct Picture
    {
        int page = 0;
        QImage image;
    };
    std::list<Picture> m_pictures;
};

} // namespace qv
