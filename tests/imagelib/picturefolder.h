#pragma once
// A scratch folder of test pictures and a scratch settings hive, so no test
// touches real files or settings.
#include "fixtures.h"
#include "testenvironment.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

class PictureFolder
{
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path(); }

    using Writer = int (*)(const char *, int, int);
    QString make(const QString &name, Writer write, int width, int height) const
    {
        const QString p = path(name);
        if (write(QFile::encodeName(p).constData(), width, height) != 0)
            return QString();
        return p;
    }
    QString jpeg(const QString &name = QStringLiteral("pic.jpg"), int w = 40, int h = 30) const { return make(name, fixture_write_jpeg, w, h); }
    QString gif(const QString &name = QStringLiteral("pic.gif"), int w = 7, int h = 5) const { return make(name, fixture_write_gif, w, h); }
    QString bmp(const QString &name = QStringLiteral("pic.bmp"), int w = 13, int h = 9) const { return make(name, fixture_write_bmp, w, h); }
    QString ico(const QString &name = QStringLiteral("pic.ico"), int w = 16, int h = 16) const { return make(name, fixture_write_ico, w, h); }

    QString bytes(const QString &name, const QByteArray &content) const
    {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            return QString();
        return f.fileName();
    }
    // The first part of source (length < 0 counts from the end).
    QString cut(const QString &source, const QString &name, qint64 length) const
    {
        QFile f(source);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray all = f.readAll();
        return bytes(name, all.left(length < 0 ? all.size() + length : length));
    }

private:
    QTemporaryDir m_dir;
};

// Points the settings hive at a fresh folder for the lifetime of the object.
class ScratchHive
{
public:
    ScratchHive() : m_env("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()).toStdString()) {}

private:
    QTemporaryDir m_dir;
    qv::testing::ScopedEnv m_env;
};
