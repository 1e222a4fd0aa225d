// Printing and previewing a large page: the print command makes a PDF of
// every page of a 50,000-line page, and the long work can be cancelled from
// its progress window, leaving no file and no message behind.
#include "editor/easyedit.h"
#include "highlight/builtinscripts.h"
#include "platform/dialogservice.h"
#include "print/documentprinting.h"
#include "print/frmprintpreview.h"
#include "print/printrender.h"
#include "text/easyeditsource.h"
#include "pdftools.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Numbered lines of markup, every seventh long enough to wrap.
QString largePage(int lines)
{
    QString text;
    // Reserves roughly 90 characters per line to avoid repeated regrowth over thousands of
    // appends.
    text.reserve(lines * 90);
    for (int i = 1; i <= lines; ++i) {
        text += QStringLiteral("<p class=\"r%1\">Line %2 with <a href=\"p%2.html\">a link</a> &amp; <b>bold</b>")
                    .arg(i % 7)
                    .arg(i, 5, 10, QLatin1Char('0'));
        if (i % 7 == 0)
            text += QStringLiteral(" and words enough to carry the paragraph on past the end of a printed row");
        // The last line has no trailing newline, so the text ends with "</p>". The last-page check
        // relies on this.
        text += i < lines ? QStringLiteral("</p>\n") : QStringLiteral("</p>");
    }
    return text;
}

// Lines no row can be measured for without a layout: counting their pages
// is long work on any machine.
QString slowPage()
{
    const QString line = QString(12, QChar(0x03b1)) + QLatin1Char(' ') + QString(20, QChar(0x03b2)) + QLatin1Char(' ')
                         + QString(30, QChar(0x03b3)) + QLatin1Char('\n');
    // 100,000 copies, each ending with its own newline.
    return line.repeated(100000);
}

// Gives printing the test's editor and a fixed document name that the page header prints.
// dialogParent returns null, so dialogs have no parent.
class Documents : public PrintableDocumentHost
{
public:
    TEasyEdit *CurrentEditor() override { return &editor; }
    QString CurrentDocumentName() override { return QStringLiteral("/site/large.html"); }
    QWidget *dialogParent() override { return nullptr; }
    TEasyEdit editor;
};

class LargePrint : public ::testing::Test
{
protected:
    // Attaches the HTML parser and points the printer at a PDF file in the temporary directory.
    // The print command then writes there.
    LargePrint()
    {
        editor().setParser(parser.get());
        setUpPdfPrinter(printing.Printer(), pdfFile());
    }
    TEasyEdit &editor() { return documents.editor; }
    QString pdfFile() const { return dir.filePath(QStringLiteral("large.pdf")); }

    // Presses Cancel of the print progress window once it shows.
    void cancelWhenShown()
    {
        // Every 20 ms, looks for a visible window named frmPrinting, records its title and clicks
        // its ButCancel. It keeps firing until the test stops the timer.
        QObject::connect(&cancel, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("frmPrinting") && w->isVisible()) {
                    caption = w->windowTitle();
                    w->findChild<QPushButton *>(QStringLiteral("ButCancel"))->click();
                    cancelled = true;
                }
            }
        });
        cancel.start(20);
    }

    // The directory is new for each test, so large.pdf exists only if that test's print wrote it.
    QTemporaryDir dir;
    // Declared before documents, so the editor that points to the parser is destroyed first.
    std::unique_ptr<highlight::TCustomEasyParser> parser = highlight::CreateHtmlParser();
    Documents documents;
    DocumentPrinting printing{documents};
    QTimer cancel;
    QString caption;
    bool cancelled = false;
};

} // namespace

TEST_F(LargePrint, FiftyThousandLinesPrintThroughThePrintCommand)
{
    const int lines = 50000;
    editor().source()->setText(largePage(lines));
    // Counts pages with a separate printout on the same printer, giving the number the PDF must
    // match.
    const int pages = DocumentPrintout(editor(), documents.CurrentDocumentName()).pageCount(&printing.Printer());
    ASSERT_GT(pages, 500);

    // Runs once the print dialog's modal loop starts and accepts the dialog as if OK were pressed.
    // ActionPrintExecute returns only after printing.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    printing.ActionPrintExecute();

    EXPECT_EQ(pdfPageCount(pdfFile()), pages);
    const QString first = pdfPageText(pdfFile(), 1);
    const QString last = pdfPageText(pdfFile(), pages);
    EXPECT_TRUE(first.contains(QStringLiteral("/site/large.html")));
    EXPECT_TRUE(first.contains(QStringLiteral("<p class=\"r1\">Line 00001 with")));
    // Numbering starts at 1, so this shows the first page begins at the first line.
    EXPECT_FALSE(first.contains(QStringLiteral("Line 00000")));
    EXPECT_TRUE(first.contains(QStringLiteral("Page 1 of %1").arg(pages)));
    EXPECT_TRUE(last.contains(QStringLiteral("Line 50000 with <a href=\"p50000.html\">a link</a> &amp; <b>bold</b></p>")));
    EXPECT_TRUE(last.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    // The last page ends with the last line: nothing after it.
    const QString body = last.left(last.indexOf(QStringLiteral("Page %1 of").arg(pages))).trimmed();
    EXPECT_TRUE(body.endsWith(QStringLiteral("</p>"))) << body.right(200).toStdString();
}

TEST_F(LargePrint, CancelledPrintLeavesNoFileAndNoMessage)
{
    editor().source()->setText(slowPage());
    // log is checked after the print. An empty log means no message was shown for the cancel.
    DialogService::beginScript();
    cancelWhenShown();
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    printing.ActionPrintExecute();
    // Stopped so the timer cannot click windows after this test's print.
    cancel.stop();
    EXPECT_TRUE(cancelled) << "the progress window showed";
    EXPECT_EQ(caption, QStringLiteral("Print Progress"));
    EXPECT_FALSE(QFile::exists(pdfFile()));
    EXPECT_TRUE(DialogService::log().isEmpty()) << "a cancel is no failure";
    DialogService::endScript();
}

// Once the pages are counted, a Cancel while they print leaves no file either.
TEST_F(LargePrint, PrintStoppedBetweenPagesLeavesNoFile)
{
    editor().source()->setText(largePage(3000));
    DocumentPrintout printout(editor(), documents.CurrentDocumentName());
    ASSERT_GT(printout.pageCount(&printing.Printer()), 10);
    int asked = 0;
    // The callback decides whether to stop. The first call never stops; a later call stops once at
    // least five pages are done. print then returns false.
    EXPECT_FALSE(printout.print(&printing.Printer(), [&asked](int done, int) { return ++asked > 1 && done >= 5; }));
    EXPECT_TRUE(printout.stopped());
    EXPECT_FALSE(QFile::exists(pdfFile()));
}

TEST_F(LargePrint, CancelledCountClosesThePreview)
{
    editor().source()->setText(slowPage());
    DocumentPrintout printout(editor(), documents.CurrentDocumentName());
    TfrmPrintPreview preview(printing.Printer(), printout);
    cancelWhenShown();
    // exec counts the pages first, which shows the progress window. A Cancel there closes the
    // preview with no pages.
    preview.exec();
    cancel.stop();
    EXPECT_TRUE(cancelled) << "the progress window showed";
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(preview.PageCount(), 0);
}
