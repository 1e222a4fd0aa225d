#pragma once
// Writes bytes to path (a test's own file) and returns path; reads one back.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline QString writeTestFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

// The bytes of path, or "<unreadable>" when it cannot be read.
inline QByteArray readTestFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
