#pragma once
// The Tidy folder holds the text of the last checked document: it is the
// user's alone (mode 0700), and its working files are made anew for every
// run, mode 0600, never through a link that someone placed under their name.
#include <QByteArray>
#include <QString>

namespace qv::tidy {

// Creates the folder (and its parents) when missing and makes it 0700.
bool preparePrivateFolder(const QString &folder, QString *error);

// Removes whatever stands at path (a link is removed, not what it points to),
// then creates the file exclusively with mode 0600 and writes bytes into it.
bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace qv::tidy
