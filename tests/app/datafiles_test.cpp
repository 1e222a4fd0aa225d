// Data files far larger than such a file can be: the window still shows at
// once, the file is reported by name and skipped, and not one byte of it is
// read (the data-file reads count their bytes).
#include "app/frmmain.h"
#include "app/windoweditorsettings.h"
#include "mainwindowfixture.h"
#include "platform/datafiles.h"
#include "platform/dialogservice.h"
#include "settings/editorprofile.h"

#include <QComboBox>
#include <QFile>
#include <gtest/gtest.h>

using namespace qv;

namespace {

struct OversizedFile
{
    const char *name;
};

void PrintTo(const OversizedFile &f, std::ostream *os) { *os << f.name; }

class OversizedDataFile : public MainWindowTest, public ::testing::WithParamInterface<OversizedFile>
{
};

} // namespace

// The count sees the start's reads: an editor settings file of the usual size
// is read whole, once.
TEST_F(MainWindowTest, DataFileOfUsualSizeIsCountedAsRead)
{
    const QByteArray settings("[Options]\r\nTabWidth=4\r\n");
    const QString path = writeFile(QStringLiteral("program/Data/editor.dlb"), settings);
    m_parts->profile.loadTemplates(m_parts->files.DataDir());
    start();
    QApplication::processEvents();
    EXPECT_EQ(dataFileBytesRead(path), settings.size());
}

TEST_P(OversizedDataFile, IsReportedAndSkippedAndTheWindowShows)
{
    const QString path = m_dir.filePath(QStringLiteral("program/Data/")) + QString::fromLatin1(GetParam().name);
    {
        // 100 MB that begin like such a file: its first lines would be read.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Options]\r\nobject TEasyHolder\r\n[<a>]\r\n");
        ASSERT_TRUE(file.resize(qint64(100) << 20));
    }
    m_parts->profile.loadTemplates(m_parts->files.DataDir());
    TfrmMain *window = start();
    QApplication::processEvents();
    EXPECT_EQ(dataFileBytesRead(path), 0);
    EXPECT_TRUE(window->isVisible());

    QStringList told;
    for (const DialogRecord &record : DialogService::log())
        told << record.text;
    told << window->editorSettings().readNotice();
    EXPECT_TRUE(told.join(QLatin1Char('\n')).contains(path)) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_parts->profile.templates(DocumentKind::Html).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, OversizedDataFile,
                         ::testing::Values(OversizedFile{"editor.dlb"}, OversizedFile{"html.tpl"},
                                           OversizedFile{"css.tpl"}, OversizedFile{"script.tpl"},
                                           OversizedFile{"def_html.lib"}, OversizedFile{"css2.lib"}),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });
