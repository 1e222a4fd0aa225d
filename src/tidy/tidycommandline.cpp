/*
 * Turns the stored option values, one per option table row, into input for HTML Tidy. commandLine
 * builds a display string, filtering rows only by blank lists and Tidy's default numbers.
 * BuildTidyArguments passes each row through a fixed order of overrides for check flags and for
 * the run's own files and encodings. It then applies the same filters plus acceptedValue, and
 * notes every stored value it replaces or drops. Accepted words are matched after trimming and
 * without case.
 */
#include "tidy/tidycommandline.h"

namespace qv::tidy {

namespace {

// These rows are omitted entirely when empty, instead of being sent with an empty value.
bool leftOffWhenEmpty(int row)
{
    return row == OptAltText || row == OptNewBlocklevelTags || row == OptNewEmptyTags
        || row == OptNewInlineTags || row == OptNewPreTags;
}

// The numbers the classic command line leaves to Tidy's own defaults.
bool leftOffAsTidyDefault(int row, const QString &value)
{
    // Only exact strings match: indent spaces "2" is left off, but "4" or " 2" is written out.
    return (row == OptIndentSpaces && value == QLatin1String("2"))
        || (row == OptTabSize && value == QLatin1String("8"))
        || (row == OptWrap && value == QLatin1String("68"));
}

// Every other row is written as " --name value" in table order, even when the value is empty or
// not accepted. Only the two file names and the input file are quoted, and a pretty-printed copy
// forces markup to 1 whatever is stored.
QString commandLine(const TidyOptionValues &values, const QString &inputFile, bool toFile)
{
    const auto &table = TidyOptionTable();
    QString line = QStringLiteral("tidy");
    for (int row = 0; row < TidyOptionCount; ++row) {
        const QString &value = values.value(row);
        if (leftOffWhenEmpty(row) && value.isEmpty())
            continue;
        if (leftOffAsTidyDefault(row, value))
            continue;
        line += QStringLiteral(" --") + QLatin1String(table[row].tidyName) + QLatin1Char(' ');
        if (row == OptOutputFile || row == OptErrorFile)
            line += QLatin1Char('"') + value + QLatin1Char('"');
        else if (row == OptMarkup && toFile)
            line += QLatin1Char('1');
        else
            line += value;
    }
    line += QStringLiteral(" \"") + inputFile + QLatin1Char('"');
    return line;
}

// Only ASCII digits count, so "12" passes while "-1" and "" fail.
bool isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool isOneOf(const QString &value, const QStringList &accepted)
{
    return accepted.contains(value.trimmed(), Qt::CaseInsensitive);
}

// What this Tidy accepts for doctype: its keywords or a public identifier.
bool isDoctype(const QString &value)
{
    const QString v = value.trimmed();
    // Anything that begins with a quote or a dash passes unchecked as a public identifier.
    if (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('-')))
        return true;
    return isOneOf(v, {"html5", "omit", "auto", "strict", "loose", "transitional", "user"});
}

const QStringList &tidyEncodings()
{
    static const QStringList names = {"raw", "ascii", "latin0", "latin1", "utf8", "iso2022", "mac",
                                      "win1252", "ibm858", "utf16le", "utf16be", "utf16", "big5", "shiftjis"};
    return names;
}

// Rows not listed accept any value. For example, newline "crlf" passes because case is ignored,
// and tab size "8" passes but "eight" does not.
bool acceptedValue(int row, const QString &value)
{
    switch (row) {
    case OptShowErrors:
    case OptIndentSpaces:
    case OptTabSize:
    case OptWrap:
        return isDigits(value.trimmed());
    case OptAccessibilityCheck:
        return isOneOf(value, {"0", "1", "2", "3"});
    case OptRepeatedAttributes:
        return isOneOf(value, {"keep-first", "keep-last"});
    case OptOutputBom:
        return isOneOf(value, {"0", "1", "auto", "no", "yes"});
    case OptNewline:
        return isOneOf(value, {"LF", "CRLF", "CR"});
    case OptCharEncoding:
    case OptInputEncoding:
    case OptOutputEncoding:
        return isOneOf(value, tidyEncodings());
    case OptDoctype:
        return isDoctype(value);
    default:
        return true;
    }
}

// Output encodings in which Tidy writes every letter, as itself or as an
// entity; the others drop or garble the letters they lack.
bool holdsEveryLetter(const QString &encoding, const QString &textEncoding)
{
    // Besides the fixed list, the document's own encoding also passes; the comparison trims the
    // option side and ignores case.
    return isOneOf(encoding, {"ascii", "latin1", "utf8", "utf16", "utf16le", "utf16be"})
        || encoding.trimmed().compare(textEncoding, Qt::CaseInsensitive) == 0;
}

// What Tidy writes in: output-encoding, else char-encoding, else its own default.
QString effectiveOutputEncoding(const TidyOptionValues &values)
{
    // A rejected value is skipped, so a bad output-encoding falls through to char-encoding and
    // then to utf8.
    for (int row : {OptOutputEncoding, OptCharEncoding}) {
        if (acceptedValue(row, values.value(row)))
            return values.value(row).trimmed();
    }
    return QStringLiteral("utf8");
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString ScanCommandLine(const TidyOptionValues &values, const QString &inputFile)
{
    return commandLine(values, inputFile, false);
}

QString ToFileCommandLine(const TidyOptionValues &values, const QString &inputFile)
{
    return commandLine(values, inputFile, true);
}

// Each row passes through the steps below in order, and the first step that applies decides the
// row. Option and value are always separate arguments, so nothing is quoted, and the input file
// comes last.
TidyArguments BuildTidyArguments(const TidyOptionValues &values, const TidyRunFiles &run)
{
    const auto &table = TidyOptionTable();
    TidyArguments result;
    auto send = [&result](const QString &option, const QString &value) {
        result.arguments << QStringLiteral("--") + option << value;
    };

    for (int row = 0; row < TidyOptionCount; ++row) {
        const TidyOption &option = table[row];
        const QString name = QLatin1String(option.tidyName);
        const QString value = values.value(row);

        if (option.kind == TidyControlKind::Check) {
            bool ok = false;
            const int number = value.trimmed().toInt(&ok);
            // Any nonzero number becomes "1", so " 5 " is sent as 1. "yes" is no number, so the
            // table's default is sent and a note is added.
            QString flag = ok ? QString(number != 0 ? "1" : "0") : QString::fromLatin1(option.defaultValue);
            if (!ok)
                result.notes << QStringLiteral("Option %1 has the value %2, which is not 0 or 1, and was sent as its default %3")
                                    .arg(name, quoted(value), flag);
            // Markup is forced after the number check, so a copy gets markup even when the stored
            // value was not a number.
            if (row == OptMarkup && run.toFile)
                flag = QStringLiteral("1");
            // This option is never sent; a note appears only when it was switched on.
            if (row == OptDropFontTags) {
                if (flag == QLatin1String("1"))
                    result.notes << QStringLiteral("Option %1 is not known to this HTML Tidy and was left off").arg(name);
                continue;
            }
            if (row == OptGnuEmacs || row == OptWriteBack) {
                if (flag == QLatin1String("1"))
                    result.notes << QStringLiteral("Option %1 was sent as 0: the program reads Tidy's messages and output itself").arg(name);
                flag = QStringLiteral("0");
            }
            // This Tidy knows the option by its newer name only.
            send(row == OptHideEndtags ? QStringLiteral("omit-optional-tags") : name, flag);
            continue;
        }

        // The run's own output file always replaces the stored name, and no note is written.
        if (row == OptOutputFile) {
            send(name, run.outputFile);
            continue;
        }
        if (row == OptErrorFile) {
            // A note appears only when a non-empty stored name differs from the run's message
            // file.
            if (!value.isEmpty() && value != run.errorFile)
                result.notes << QStringLiteral("Option %1 has the value %2 and was sent as the program's own message file")
                                    .arg(name, quoted(value));
            send(name, run.errorFile);
            continue;
        }
        if (row == OptInputEncoding && !run.inputEncoding.isEmpty()) {
            send(name, run.inputEncoding);
            continue;
        }
        // A check writes no copy: every encoding it is told is that of the
        // bytes it gets, or Tidy takes a correct charset declaration of the
        // page for a wrong one (it compares it with the output encoding).
        if ((row == OptCharEncoding || row == OptOutputEncoding) && !run.toFile && !run.inputEncoding.isEmpty()) {
            send(name, run.inputEncoding);
            continue;
        }
        // Example: output-encoding "mac" with win1252 text holding letters beyond ASCII. "mac" is
        // accepted but is neither in the full list nor the text's encoding, so win1252 is sent
        // with a note.
        if (row == OptOutputEncoding && run.beyondAscii && !run.inputEncoding.isEmpty()) {
            const QString output = effectiveOutputEncoding(values);
            if (!holdsEveryLetter(output, run.inputEncoding)) {
                result.notes << QStringLiteral("Option %1 has the value %2, which cannot hold every letter of the "
                                               "document, and was sent as %3")
                                    .arg(name, quoted(output), run.inputEncoding);
                send(name, run.inputEncoding);
                continue;
            }
        }
        // The filters on stored values apply only from here, so the overrides above are sent even
        // where these filters would have dropped them.
        if (leftOffWhenEmpty(row) && value.isEmpty())
            continue;
        if (leftOffAsTidyDefault(row, value))
            continue;
        if (!acceptedValue(row, value)) {
            result.notes << QStringLiteral("Option %1 has the value %2, which this HTML Tidy does not accept, and was left off")
                                .arg(name, quoted(value));
            continue;
        }
        send(name, value);
    }
    result.arguments << run.inputFile;
    return result;
}

} // namespace qv::tidy
