// The template bytes the editor's pop-up reads: loaded at start-up, read
// again after a save, a missing file keeping what a reload had.
#include "settings/codetemplatestore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Truncate matters when a test rewrites a file, so the file holds only the new list. Because
// ASSERT_TRUE sits in a void helper, a failed open ends only this helper and the test goes on.
void writeTemplates(const QString &path, const CodeTemplates &templates)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(writeCodeTemplates(templates));
}

// EXPECT_TRUE records a failed read but still returns what was read, often an empty list. The
// caller's own comparison then reports as well, and the error text is printed beside the failure.
CodeTemplates templatesOf(const CodeTemplateStore &store, DocumentKind kind)
{
    CodeTemplates read;
    QString error;
    EXPECT_TRUE(store.templates(kind, read, &error)) << error.toStdString();
    return read;
}

class CodeTemplateStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    // This is initialised after tmp because it is declared after it, so the temporary folder
    // exists before its path is taken. The trailing slash lets a file name such as "html.tpl" be
    // appended directly, and load() is given the same string.
    QString data = tmp.path() + QLatin1Char('/');
    const CodeTemplates html{{QStringLiteral("div"), QStringLiteral("Division "), {QStringLiteral("<div>|</div>")}}};
    const CodeTemplates css{{QStringLiteral("b"), QStringLiteral("Bold "), {QStringLiteral("font-weight: bold;")}}};
    CodeTemplateStore store;
};

} // namespace

TEST_F(CodeTemplateStoreTest, EachKindReadsItsFile)
{
    writeTemplates(data + "html.tpl", html);
    writeTemplates(data + "css.tpl", css);
    store.load(data);
    EXPECT_EQ(templatesOf(store, DocumentKind::Html), html);
    EXPECT_EQ(templatesOf(store, DocumentKind::Css), css);
    EXPECT_TRUE(templatesOf(store, DocumentKind::Script).isEmpty());
    EXPECT_TRUE(store.bytes(DocumentKind::Script).isEmpty());
    // DocumentKind(7) is a value outside the named kinds. The store is expected to hand it exactly
    // the HTML bytes.
    EXPECT_EQ(store.bytes(DocumentKind(7)), store.bytes(DocumentKind::Html)) << "any other kind is HTML";
}

TEST_F(CodeTemplateStoreTest, ReloadTakesChangesAndKeepsAKindWhoseFileIsGone)
{
    writeTemplates(data + "html.tpl", html);
    writeTemplates(data + "css.tpl", css);
    store.load(data);

    const CodeTemplates changed{{QStringLiteral("p"), QString(), {QStringLiteral("<p>|</p>")}}};
    writeTemplates(data + "html.tpl", changed);
    QFile::remove(data + "css.tpl");
    // reload() reads html.tpl again and takes the changed list. css.tpl is gone, so the CSS
    // templates it had stay in place.
    store.reload(data);
    EXPECT_EQ(templatesOf(store, DocumentKind::Html), changed);
    EXPECT_EQ(templatesOf(store, DocumentKind::Css), css);

    // A plain load() right after keeps nothing from before, so the vanished CSS file now yields no
    // templates.
    store.load(data);
    EXPECT_TRUE(templatesOf(store, DocumentKind::Css).isEmpty());
}

TEST_F(CodeTemplateStoreTest, DamagedBytesAreAnErrorForThePopUp)
{
    QFile f(data + "script.tpl");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These bytes are meant to fail to parse. The test relies only on templates() returning false
    // with a non-empty message, not on any particular wording.
    f.write("object TEasyHolder\r\n  P = <\r\n    item\r\n      Name = 'x\r\n");
    f.close();
    store.load(data);
    CodeTemplates read;
    QString error;
    EXPECT_FALSE(store.templates(DocumentKind::Script, read, &error));
    EXPECT_FALSE(error.isEmpty());
}
