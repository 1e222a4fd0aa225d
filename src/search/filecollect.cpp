#include "search/filecollect.h"

#include "platform/nativenames.h"
#include "platform/textcodec.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace qv::search {

bool fileMaskMatches(const QString &mask, const QString &fileName)
{
    if (mask == u"*.*")
        return true;
    if (mask.isEmpty())
        return false;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QStringView extension = dot < 0 ? QStringView() : QStringView(fileName).mid(dot);
    return extension == QStringView(mask).mid(1);
}

namespace {

// A name as text: UTF-8 when it is, else read as Windows-1252 (as the text of
// such files is read).
QString nameText(const QByteArray &name)
{
    return isValidUtf8(name) ? QString::fromUtf8(name) : decodeWindows1252(name);
}

// A path Qt can open for the file the system names by these bytes.
QString pathText(const QByteArray &path)
{
    return isValidUtf8(path) ? QString::fromUtf8(path) : pathFromNativeName(path);
}

struct Entry
{
    QByteArray Name;
    QString Text;
    bool Folder = false;
};

class Walk
{
public:
    explicit Walk(const TCollectOptions &options) : m_options(options) {}

    QStringList Run()
    {
        QByteArray root = QFile::encodeName(m_options.Folder);
        while (root.size() > 1 && root.endsWith('/'))
            root.chop(1);
        if (enter(root))
            walk(root);
        return m_files;
    }

private:
    // Marks a folder as walked; false when it was walked already (or is gone).
    bool enter(const QByteArray &folder)
    {
        struct stat st;
        if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
        return m_walked.insert({st.st_dev, st.st_ino}).second;
    }

    void walk(const QByteArray &folder)
    {
        if (m_stopped || (m_options.ShouldStop && m_options.ShouldStop())) {
            m_stopped = true;
            return;
        }
        DIR *dir = ::opendir(folder.constData());
        if (!dir)
            return;
        const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
        std::vector<Entry> entries;
        while (const dirent *d = ::readdir(dir)) {
            const QByteArray name(d->d_name);
            if (name == "." || name == "..")
                continue;
            Entry e;
            e.Name = name;
            e.Text = nameText(name);
            // A link is never a sub-folder, wherever it leads: it is listed
            // as an entry like any other, and the search passes it over
            // when it turns out to be no file.
            if (d->d_type == DT_DIR) {
                e.Folder = true;
            } else if (d->d_type == DT_UNKNOWN) {
                struct stat st;
                e.Folder = ::lstat((prefix + name).constData(), &st) == 0 && S_ISDIR(st.st_mode);
            }
            entries.push_back(std::move(e));
        }
        ::closedir(dir);
        std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
            const int c = a.Text.compare(b.Text, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a.Name < b.Name;
        });
        for (const Entry &e : entries) {
            if (m_stopped)
                return;
            const QByteArray path = prefix + e.Name;
            if (e.Folder) {
                if (m_options.IncludeSubfolders && !e.Name.startsWith('.') && enter(path))
                    walk(path);
            } else if (fileMaskMatches(m_options.Mask, e.Text)) {
                m_files.append(pathText(path));
            }
        }
    }

    const TCollectOptions &m_options;
    std::set<std::pair<dev_t, ino_t>> m_walked;
    QStringList m_files;
    bool m_stopped = false;
};

} // namespace

QStringList collectFiles(const TCollectOptions &options)
{
    return Walk(options).Run();
}

} // namespace qv::search
