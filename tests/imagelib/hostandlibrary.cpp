// The program and the image library each carry their own copy of the dialog
// service. Scripted through the environment, both must take their answers
// from one queue, in the order the dialogs come, as in the real program.
#include "imagelib/oxvover.h"
#include "platform/dialogservice.h"
#include "picturefolder.h"
#include "testenvironment.h"

#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace qv;

namespace {

TEST(HostAndLibrary, ShareOneScriptedQueue)
{
    PictureFolder folder;
    ScratchHive hive;
    const QString pic = folder.gif(QStringLiteral("pic.gif"), 7, 5);
    const QString answers = folder.bytes(QStringLiteral("answers.txt"),
                                         "button Yes\naccept " + QFile::encodeName(pic) + "\nbutton No\n");
    ASSERT_FALSE(answers.isEmpty());
    qv::testing::ScopedEnv env("QV_DIALOG_ANSWERS", QFile::encodeName(answers).toStdString());
    env.set("QV_DIALOG_LOG", QFile::encodeName(folder.path(QStringLiteral("dialogs.log"))).toStdString());

    void *lib = dlopen(QV_OXVOVER_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto init = reinterpret_cast<void (*)(const char *, const char *)>(dlsym(lib, "_InitDll"));
    auto execute = reinterpret_cast<int (*)()>(dlsym(lib, "_ImgExecute"));
    auto fileName = reinterpret_cast<const char *(*)()>(dlsym(lib, "_ImgFileName"));
    ASSERT_TRUE(init && execute && fileName);

    EXPECT_EQ(DialogService::messageBox(nullptr, QStringLiteral("First?"), QStringLiteral("Host"), MsgIcon::Question,
                                        BtnYes | BtnNo),
              BtnYes);
    init("HostAndLibrary", QFile::encodeName(folder.folder()).constData());
    EXPECT_EQ(execute(), 1);
    EXPECT_EQ(QString::fromUtf8(fileName()), pic);
    EXPECT_EQ(DialogService::messageBox(nullptr, QStringLiteral("Last?"), QStringLiteral("Host"), MsgIcon::Question,
                                        BtnYes | BtnNo),
              BtnNo);
    EXPECT_EQ(DialogService::pendingAnswers(), 0);
    dlclose(lib);
}

} // namespace
