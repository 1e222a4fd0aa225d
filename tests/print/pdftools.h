#pragma once
// What a printed PDF file holds, read back with the PDF tools that the
// test machine installs (pdfinfo, pdftotext).
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QList>
#include <QString>
#include <QStringList>

// Printing on printer writes an A4 PDF file.
inline void setUpPdfPrinter(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// The file's page count; -1 when it cannot be read.
inline int pdfPageCount(const QString &file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// What pdftotext writes with options for file; empty when it cannot read it.
inline QString pdftotext(QStringList options, const QString &file)
{
    QProcess text;
    options << file << QStringLiteral("-");
    text.start(QStringLiteral("pdftotext"), options);
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        return QString();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The file's text, pages separated by form feeds; empty when it cannot be read.
inline QString pdfText(const QString &file)
{
    return pdftotext({QStringLiteral("-layout")}, file);
}

// The text of one page of the file (from 1); empty when it cannot be read.
inline QString pdfPageText(const QString &file, int page)
{
    const QString number = QString::number(page);
    return pdftotext({QStringLiteral("-layout"), QStringLiteral("-f"), number, QStringLiteral("-l"), number}, file);
}

// A word of a PDF page and its box, in points from the paper's top left.
struct PdfWord
{
    int page = 0; // from 1
    QString text;
    double top = 0;
    double bottom = 0;
};

// Every word of the file with its page and box; empty when it cannot be read.
inline QList<PdfWord> pdfWords(const QString &file)
{
    const QString html = pdftotext({QStringLiteral("-bbox")}, file);
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"[^\"]*\" yMin=\"([^\"]*)\" xMax=\"[^\"]*\" yMax=\"([^\"]*)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.append({page, m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}
