// The print preview window and the print commands: zoom limits, the page
// counter and its arrows, "Print", and the commands run on the current
// document.
#include "print/frmprintpreview.h"

#include "print/documentprinting.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "print/printrender.h"
#include "pdftools.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;

namespace {

QString numberedLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    return text;
}

class PreviewTest : public ::testing::Test
{
protected:
    PreviewTest() : printer(QPrinter::HighResolution) { setUpPdfPrinter(printer, pdfFile()); }
    QString pdfFile() const { return dir.filePath(QStringLiteral("printed.pdf")); }

    // Presses a button of the window's tool bar.
    static void press(TfrmPrintPreview &preview, const char *action)
    {
        auto *toolBar = preview.findChild<QToolBar *>(QStringLiteral("ToolBar"));
        QWidget *button = toolBar->widgetForAction(preview.findChild<QAction *>(QLatin1String(action)));
        ASSERT_NE(button, nullptr) << action;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QString counter(TfrmPrintPreview &preview)
    {
        return preview.findChild<QLineEdit *>(QStringLiteral("EditPage"))->text();
    }

    QTemporaryDir dir;
    QPrinter printer;
    DocumentPrintout printout{numberedLines(250), QFont(QStringLiteral("Monospace"), 10), TabStops(),
                              QStringLiteral("/site/index.html")};
};

class FakeDocuments : public PrintableDocumentHost
{
public:
    TEasyEdit *CurrentEditor() override { return editor; }
    QString CurrentDocumentName() override { return name; }
    QWidget *dialogParent() override { return nullptr; }
    TEasyEdit *editor = nullptr;
    QString name = QStringLiteral("/site/index.html");
};

// The current document, an editor of lines, and the printing commands on it.
struct PrintCommands
{
    explicit PrintCommands(int lines)
    {
        editor.source()->setText(numberedLines(lines));
        documents.editor = &editor;
    }
    TEasyEdit editor;
    FakeDocuments documents;
    DocumentPrinting printing{documents};
};

// Once the next modal dialog is up, hands it to answer if it is a T.
template <typename T, typename F> void whenModal(F answer)
{
    QTimer::singleShot(0, [answer] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            answer(dialog);
    });
}

} // namespace

TEST_F(PreviewTest, ZoomRunsFromTwentyToTwoHundredInStepsOfTen)
{
    TfrmPrintPreview preview(printer, printout);
    EXPECT_EQ(preview.Scale(), 100);
    for (int i = 1; i <= 10; ++i) {
        press(preview, "ActionZoomIn");
        EXPECT_EQ(preview.Scale(), 100 + 10 * i);
    }
    press(preview, "ActionZoomIn");
    EXPECT_EQ(preview.Scale(), 200) << "stops at 200";

    preview.setScale(100);
    for (int i = 1; i <= 8; ++i) {
        press(preview, "ActionZoomOut");
        EXPECT_EQ(preview.Scale(), 100 - 10 * i);
    }
    press(preview, "ActionZoomOut");
    EXPECT_EQ(preview.Scale(), 20) << "stops at 20";
}

TEST_F(PreviewTest, ClickOnThePageZoomsIn)
{
    TfrmPrintPreview preview(printer, printout);
    preview.show();
    auto *view = preview.findChild<QGraphicsView *>();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->rect().center());
    EXPECT_EQ(preview.Scale(), 110);
}

TEST_F(PreviewTest, CounterShowsThePageAndTheArrowsMoveWithoutWrapping)
{
    const int pages = printout.pageCount(&printer);
    ASSERT_GE(pages, 3);
    TfrmPrintPreview preview(printer, printout);
    preview.show();
    EXPECT_EQ(preview.PageCount(), pages);
    EXPECT_EQ(counter(preview), QStringLiteral("Page 1 of %1").arg(pages));

    auto *previous = preview.findChild<QToolButton *>(QStringLiteral("UpDown1Previous"));
    auto *next = preview.findChild<QToolButton *>(QStringLiteral("UpDown1Next"));
    previous->click();
    EXPECT_EQ(counter(preview), QStringLiteral("Page 1 of %1").arg(pages)) << "no wrap-around";
    next->click();
    EXPECT_EQ(counter(preview), QStringLiteral("Page 2 of %1").arg(pages));
    EXPECT_EQ(preview.CurrentPage(), 2);
    for (int i = 0; i < pages + 2; ++i)
        next->click();
    EXPECT_EQ(counter(preview), QStringLiteral("Page %1 of %1").arg(pages));
}

// The view paints the page it shows: text on white paper, and another page
// once the arrows move to it.
TEST_F(PreviewTest, ThePageInViewIsPainted)
{
    TfrmPrintPreview preview(printer, printout);
    preview.resize(900, 700);
    preview.show();
    auto *view = preview.findChild<QGraphicsView *>();
    ASSERT_NE(view, nullptr);
    const auto inkOf = [](const QImage &image) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
        return ink;
    };
    const QImage first = view->viewport()->grab().toImage();
    EXPECT_GT(inkOf(first), 500) << "the first page's text shows";
    preview.findChild<QToolButton *>(QStringLiteral("UpDown1Next"))->click();
    const QImage second = view->viewport()->grab().toImage();
    EXPECT_GT(inkOf(second), 500);
    EXPECT_NE(first, second);
}

// A page too long to count before the window goes on: the first pages show
// at once, the counter says the count goes on, and once it ends the preview
// has every page and the counter their number.
class LongPreviewTest : public PreviewTest
{
protected:
    static constexpr int Lines = 12000;
    // What a count in one go gives.
    int wholeCount()
    {
        DocumentPrintout fresh{numberedLines(Lines), font, TabStops(), name};
        return fresh.pageCount(&printer);
    }
    static bool countEnds(TfrmPrintPreview &preview)
    {
        return QTest::qWaitFor([&preview] { return !preview.Counting(); }, 120000);
    }

    const QFont font{QStringLiteral("Monospace"), 10};
    const QString name = QStringLiteral("/site/index.html");
    DocumentPrintout longPrintout{numberedLines(Lines), font, TabStops(), name};
};

TEST_F(LongPreviewTest, FirstPagesShowWhileTheRestAreCounted)
{
    const int pages = wholeCount();
    TfrmPrintPreview preview(printer, longPrintout);
    preview.resize(900, 700);
    preview.show();
    ASSERT_TRUE(preview.Counting());
    EXPECT_GE(preview.PageCount(), 1);
    EXPECT_LT(preview.PageCount(), pages);
    EXPECT_EQ(counter(preview), QStringLiteral("Page 1 of %1\u2026").arg(preview.PageCount()));
    // The first page is painted, whole, while the count goes on.
    preview.setScale(50);
    auto *view = preview.findChild<QGraphicsView *>();
    view->viewport()->grab();

    ASSERT_TRUE(countEnds(preview));
    EXPECT_EQ(preview.PageCount(), pages);
    EXPECT_EQ(counter(preview), QStringLiteral("Page 1 of %1").arg(pages));
    EXPECT_EQ(preview.CurrentPage(), 1) << "the view stays where it was";
    // What shows now is the page as painted afresh, its footer ("Page 1 of
    // <pages>") with it, not the picture painted before the number was known.
    const QImage shown = view->viewport()->grab().toImage();
    preview.setScale(60);
    preview.setScale(50);
    EXPECT_EQ(view->viewport()->grab().toImage(), shown);
    auto *next = preview.findChild<QToolButton *>(QStringLiteral("UpDown1Next"));
    for (int i = 0; i < pages + 2; ++i)
        next->click();
    EXPECT_EQ(counter(preview), QStringLiteral("Page %1 of %1").arg(pages));
    // Three-figure numbers of pages are not cut off.
    const auto *edit = preview.findChild<QLineEdit *>(QStringLiteral("EditPage"));
    EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()));
}

// "Print" before the count ends counts the rest and prints every page.
TEST_F(LongPreviewTest, PrintWhileCountingPrintsEveryPage)
{
    const int pages = wholeCount();
    TfrmPrintPreview preview(printer, longPrintout);
    bool countingWhenPressed = false;
    QTimer::singleShot(0, &preview, [&] {
        countingWhenPressed = preview.Counting();
        press(preview, "ActionPrint");
    });
    preview.exec();
    EXPECT_TRUE(countingWhenPressed);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(pdfPageCount(pdfFile()), pages);
    EXPECT_TRUE(pdfPageText(pdfFile(), pages).contains(QStringLiteral("line %1").arg(Lines)));
    EXPECT_TRUE(pdfPageText(pdfFile(), pages).contains(QStringLiteral("Page %1 of %1").arg(pages)));
}

TEST_F(PreviewTest, PrintPrintsAndClosesTheWindow)
{
    const int pages = printout.pageCount(&printer);
    TfrmPrintPreview preview(printer, printout);
    QTimer::singleShot(0, &preview, [&] { press(preview, "ActionPrint"); });
    preview.exec();
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(pdfPageCount(pdfFile()), pages);
    EXPECT_TRUE(pdfText(pdfFile()).contains(QStringLiteral("line 250")));
}

TEST_F(PreviewTest, PrintWithNowhereToPrintAsksFirst)
{
    printer.setOutputFileName(QString());
    TfrmPrintPreview preview(printer, printout);
    preview.show();
    bool asked = false;
    whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
        asked = true;
        dialog->reject();
    });
    press(preview, "ActionPrint");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(preview.isVisible()) << "cancelled: the window stays";
}

TEST_F(PreviewTest, PrintPreviewCommandShowsTheCurrentDocument)
{
    PrintCommands commands(150);
    QString caption;
    QString count;
    bool maximized = false;
    whenModal<TfrmPrintPreview>([&](TfrmPrintPreview *preview) {
        caption = preview->windowTitle();
        count = counter(*preview);
        maximized = preview->windowState() & Qt::WindowMaximized;
        preview->reject();
    });
    commands.printing.ActionPrintPreviewExecute();
    EXPECT_EQ(caption, QStringLiteral("Print Preview - /site/index.html"));
    EXPECT_TRUE(count.startsWith(QStringLiteral("Page 1 of "))) << count.toStdString();
    EXPECT_NE(count, QStringLiteral("Page 1 of 1")) << "150 lines take more than a page";
    EXPECT_TRUE(maximized);
}

TEST_F(PreviewTest, PrintCommandPrintsAfterThePrintDialog)
{
    PrintCommands commands(120);
    setUpPdfPrinter(commands.printing.Printer(), pdfFile());
    bool sawDialog = false;
    whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
        sawDialog = true;
        dialog->accept();
    });
    commands.printing.ActionPrintExecute();
    EXPECT_TRUE(sawDialog);
    EXPECT_GE(pdfPageCount(pdfFile()), 2);
    EXPECT_TRUE(pdfText(pdfFile()).contains(QStringLiteral("line 120")));
}

// The print dialog offers "<job name>.pdf" in the home folder as the file to
// print to: the job is named after the current document's file, never its
// path (which made the offered file a folder that does not exist), and not
// after the document printed before.
TEST_F(PreviewTest, EachPrintJobIsNamedAfterTheCurrentDocumentsFile)
{
    PrintCommands commands(20);
    setUpPdfPrinter(commands.printing.Printer(), pdfFile());
    QStringList jobNames;
    const auto noteJobName = [&] {
        whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
            jobNames << dialog->printer()->docName();
            dialog->reject();
        });
    };
    whenModal<TfrmPrintPreview>([&](TfrmPrintPreview *preview) {
        jobNames << commands.printing.Printer().docName();
        preview->reject();
    });
    commands.printing.ActionPrintPreviewExecute();
    noteJobName();
    commands.printing.ActionPrintExecute();
    commands.documents.name = QStringLiteral("/site/about/team.htm");
    noteJobName();
    commands.printing.ActionPrintExecute();
    EXPECT_EQ(jobNames.join(QStringLiteral(", ")).toStdString(), "index.html, index.html, team.htm");
}

// Neither command opens a dialog or a window without a document: a modal one
// that came up would be noted (and closed, so the test goes on) by the watch.
TEST_F(PreviewTest, WithoutADocumentNothingHappens)
{
    FakeDocuments documents;
    DocumentPrinting printing(documents);
    QStringList opened;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    const QWidgetList before = QApplication::topLevelWidgets();
    watch.start();
    printing.ActionPrintExecute();
    printing.ActionPrintPreviewExecute();
    watch.stop();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QStringLiteral(", ")).toStdString();
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_TRUE(before.contains(widget) || !widget->isVisible()) << widget->metaObject()->className();
}
