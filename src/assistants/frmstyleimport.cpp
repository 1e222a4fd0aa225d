/*
 * Builds the style-sheet import dialog: a display-only file field with a browse button. The chosen
 * path lives in m_styleSheetFile, which options returns; the field only shows it, so what the
 * dialog reports changes only through setOptions and the browse button.
 */
#include "assistants/frmstyleimport.h"

#include "assistants/dialogparts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::assistants {

TfrmStyleImport::TfrmStyleImport(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Import Style Sheet"), QStringLiteral("root/impcss.html"))
{
    setObjectName(QStringLiteral("frmStyleImport"));
    QLabel *explanation = createExplanation(QStringLiteral("Browse for the style sheet file. The file will be "
                                                           "included and the link tag will be created and inserted "
                                                           "at the cursor."),
                                            this);
    m_file = createDisplayField(QStringLiteral("EditFile"), this);
    m_file->setMinimumWidth(280);
    QPushButton *browse = createBrowseButton(QStringLiteral("Button3"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Style Sheet File:"), fieldWithButton(m_file, browse));
    body()->addWidget(explanation);
    body()->addLayout(form);

    connect(browse, &QPushButton::clicked, this, &TfrmStyleImport::Button3Click);
}

void TfrmStyleImport::setOptions(const ImportStyleSheetOptions &options)
{
    // Member and field are set together so the shown path is the one options returns.
    m_styleSheetFile = options.StyleSheetFile;
    m_file->setText(options.StyleSheetFile);
}

ImportStyleSheetOptions TfrmStyleImport::options() const
{
    return {m_styleSheetFile};
}

void TfrmStyleImport::Button3Click()
{
    // The member and the field both go to the helper, so a file picked here reaches options as
    // well as the display.
    browseFileInto(context().files, FileDialogKind::Css, m_styleSheetFile, m_file);
}

} // namespace qv::assistants
