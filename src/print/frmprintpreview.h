#pragma once
// The print preview window: the printout's pages in one column, a tool bar
// with "Print", "Zoom In", "Zoom Out" and "Printer Setup", and the page
// counter with its arrows. The scale runs from 20 to 200 percent in steps of
// 10; a click on the page zooms in. "Print" prints on the preview's printer
// and closes the window. The caller owns it and runs it modally. The pages
// are counted when the window shows (and after a new printer set-up): the
// first page before the window goes on, with a progress window when that
// takes a while (cancelling it closes the preview), the rest a slice at a
// time while the window runs, the pages counted so far shown meanwhile and
// the counter saying the count goes on ("Page 1 of 12…") and, after a
// moment, a progress window beside it, whose Cancel closes the preview.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QAction;
class QLineEdit;
class QTimer;
class QPrinter;
class QToolButton;

namespace qv {

class DocumentPrintout;
class PrintPagesView;
class TfrmProgress;

class TfrmPrintPreview : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MinScale = 20;
    static constexpr int MaxScale = 200;
    static constexpr int ScaleStep = 10;

    // printer: the printer whose set-up the preview follows and on which
    // "Print" prints; both must outlive the window.
    TfrmPrintPreview(QPrinter &printer, DocumentPrintout &printout, QWidget *parent = nullptr);

    int Scale() const { return m_scale; }
    void setScale(int percent);
    // The pages shown: while Counting(), those counted so far.
    int PageCount() const;
    bool Counting() const;
    // 1-based.
    int CurrentPage() const;
    QString PageCounterText() const;

    void ActionPrintExecute();
    void ActionZoomInExecute();
    void ActionZoomOutExecute();
    void ActionSetupExecute();
    // The up-down control's position (the page shown) and its click.
    int UpDownPosition() const { return m_upDownPosition; }
    void UpDown1Click(int position);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    // Counts the pages for the printer as set up now; false when the user
    // cancelled (the window then closes).
    bool countPages();
    // Counts on for a slice of the pages left, and shows what it found.
    void countSlice();
    // Every page is counted: shown, with the number of pages.
    void showCountEnd();
    // While printing or setting up the printer, which count themselves.
    void pauseCount();
    void resumeCount();
    // Cancel of the count's progress window: the preview closes.
    void cancelCount();
    // "Page <page> of <pages>", with the arrows at the page.
    void showCounter(int page);

    QPrinter &m_printer;
    DocumentPrintout &m_printout;
    PrintPagesView *m_preview;
    QLineEdit *m_editPage;
    QToolButton *m_upDownPrevious;
    QToolButton *m_upDownNext;
    QTimer *m_counting;
    // Once the count has taken a moment, its progress with Cancel.
    QElapsedTimer m_countClock;
    QPointer<TfrmProgress> m_countProgress;
    int m_scale = 100;
    int m_upDownPosition = 1;
    bool m_shown = false;
};

} // namespace qv
