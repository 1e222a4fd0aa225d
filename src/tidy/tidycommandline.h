#pragma once
// How the option values reach HTML Tidy.
//
// ScanCommandLine and ToFileCommandLine give the classic one-line form of a
// check and of a pretty-printed copy (what a user would type; shown, never
// run). BuildTidyArguments gives what is really run: one argument per option
// and per value, with the values this Tidy accepts, and a note for every
// stored value that could not be sent as it stands.
#include "tidy/tidyoptions.h"

#include <QString>
#include <QStringList>

namespace qv::tidy {

QString ScanCommandLine(const TidyOptionValues &values, const QString &inputFile);
QString ToFileCommandLine(const TidyOptionValues &values, const QString &inputFile);

struct TidyRunFiles
{
    QString inputFile;
    QString outputFile;
    QString errorFile;
    // Tidy's name of the working file's encoding ("utf8", "win1252"). A check
    // sends it for the input, char and output encodings alike.
    QString inputEncoding;
    // The text holds letters beyond ASCII: an output encoding that can hold
    // neither them nor entities for them is then sent as inputEncoding.
    bool beyondAscii = false;
    // A pretty-printed copy (markup always on) rather than a check.
    bool toFile = false;
};

struct TidyArguments
{
    QStringList arguments;   // options, values, then the input file
    QStringList notes;       // one line per option left off or changed
};

TidyArguments BuildTidyArguments(const TidyOptionValues &values, const TidyRunFiles &run);

} // namespace qv::tidy
