// The plain reference of the memory rows: a process that holds a page as one
// QString (the least a plain text widget keeps of it) and reports its
// resident memory before reading the file and once it holds the text, the
// file's bytes given back. Prints one line:
//   base_kib=<n> rss_kib=<n>
// Usage: memory_bench qstring <file>
#include "procstatus.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstring>
#include <malloc.h>

int main(int argc, char **argv)
{
    if (argc != 3 || std::strcmp(argv[1], "qstring") != 0) {
        std::fprintf(stderr, "usage: memory_bench qstring <file>\n");
        return 2;
    }
    const long base = qvbench::rssKiB();
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "memory_bench: cannot read %s\n", argv[2]);
        return 1;
    }
    QString text = QString::fromUtf8(file.readAll());
    malloc_trim(0);
    std::printf("base_kib=%ld rss_kib=%ld\n", base, qvbench::rssKiB());
    return text.isEmpty() && file.size() > 0 ? 1 : 0;
}
