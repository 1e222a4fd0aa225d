/*
 * Asks for the name of the pretty-printed copy. The caller proposes a name with setProposedName,
 * the user keeps it or picks another through a save dialog, and after exec the caller reads
 * Cancelled and OutputFileName. The name field is read only, so the browse button is the only way
 * to change it.
 */
#include "tidy/frmtidyfile.h"

#include "platform/dialogservice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::tidy {

TfrmTidyFile::TfrmTidyFile(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTidyFile"));
    setWindowTitle(QStringLiteral("Tidy Output Filename?"));
    resize(400, 180);

    auto *label = new QLabel(QStringLiteral(
        "Select a filename for the tidy output, or accept the default. The original file will remain unchanged. "
        "The default output filename and path are the same as the original, with \"-tidy\" appended to the filename."),
        this);
    label->setWordWrap(true);

    m_editFilename = new QLineEdit(this);
    m_editFilename->setObjectName(QStringLiteral("EditFilename"));
    m_editFilename->setReadOnly(true);
    // The field takes the button colour as its background, so it looks like a display rather than
    // an entry.
    QPalette face = m_editFilename->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    m_editFilename->setPalette(face);

    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("ButBrowse"));
    browse->setFixedWidth(24);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));

    connect(ok, &QPushButton::clicked, this, &TfrmTidyFile::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &TfrmTidyFile::Button2Click);
    connect(browse, &QPushButton::clicked, this, &TfrmTidyFile::ButBrowseClick);

    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(0);
    nameRow->addWidget(m_editFilename, 1);
    nameRow->addWidget(browse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(nameRow);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void TfrmTidyFile::setProposedName(const QString &fileName)
{
    m_editFilename->setText(fileName);
}

// Only OK copies the field into m_outputFileName and clears the cancelled flag. Escape or the
// close box calls reject directly, which leaves Cancelled true.
void TfrmTidyFile::Button1Click()
{
    m_cancelled = false;
    m_outputFileName = m_editFilename->text();
    accept();
}

void TfrmTidyFile::Button2Click()
{
    m_cancelled = true;
    reject();
}

// Opens a save dialog that asks before overwriting. The first chosen file replaces the field; a
// cancelled dialog or an empty result leaves the field unchanged.
void TfrmTidyFile::ButBrowseClick()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Output As?");
    request.defaultExt = QStringLiteral("html");
    request.filter = QStringLiteral(
        "Html Files (*.html)|*.html|Htm Files (*.htm)|*.htm|XHtml Files (*.xhtml)|*.xhtml|"
        "Xml Files (*.xml)|*.xml|Shtml Files (*.shtml)|*.shtml|All Files (*.*)|*.*");
    request.filterIndex = 1;
    request.overwritePrompt = true;
    // It starts where the proposed copy would go: beside the page.
    if (!m_editFilename->text().isEmpty())
        request.initialDir = QFileInfo(m_editFilename->text()).absolutePath();
    const FileDialogResult result = DialogService::saveFile(this, request);
    if (result.accepted && !result.files.isEmpty())
        m_editFilename->setText(result.files.first());
}

} // namespace qv::tidy
