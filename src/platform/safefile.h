#pragma once
// Writing and copying files so that a failure never leaves a truncated target:
// the bytes go to a temporary file in the target's folder, which is renamed
// over the target once complete.
#include <QByteArray>
#include <QString>

namespace qv {

bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// Copies source onto target through a temporary file. Refuses (false, error
// set) when both name the same file after resolving links and spellings.
bool copyFileAtomic(const QString &source, const QString &target, QString *error = nullptr);
bool sameFile(const QString &a, const QString &b);

} // namespace qv
