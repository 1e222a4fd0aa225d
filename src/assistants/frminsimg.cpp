/*
 * Builds the Insert Image dialog and maps it onto ImageOptions. The picker button (Button3) sets
 * the image address and its pixel size from the parsed selection. The link checkbox enables or
 * disables the href, browse, anchor and target controls, and empties the target when it is off.
 * setOptions loads every field and reapplies that enabling. options() takes the image from the
 * field's text but the width and height from the last pick or setOptions.
 */
#include "assistants/frminsimg.h"

#include "assistants/assistantfiles.h"
#include "assistants/dialogparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::assistants {

TfrmInsImg::TfrmInsImg(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Insert Image"), QStringLiteral("root/imgdlg.html"))
{
    setObjectName(QStringLiteral("frmInsImg"));
    QLabel *explanation = createExplanation(QStringLiteral("Select the image file you would like to insert. To make "
                                                           "the image a link, select the \"Make Image a Link\" "
                                                           "checkbox, and fill in the fields."),
                                            this);
    m_image = new QLineEdit(this);
    m_image->setObjectName(QStringLiteral("EditImg"));
    m_image->setMinimumWidth(260);
    m_pick = createBrowseButton(QStringLiteral("Button3"), this);
    m_alt = new QLineEdit(this);
    m_alt->setObjectName(QStringLiteral("EditAlt"));
    m_link = new QCheckBox(QStringLiteral("Make Image a Link"), this);
    m_link->setObjectName(QStringLiteral("CheckLink"));
    m_href = new QLineEdit(this);
    m_href->setObjectName(QStringLiteral("EditHref"));
    m_browse = createBrowseButton(QStringLiteral("ButBrowse"), this);
    m_anchor = new QLineEdit(this);
    m_anchor->setObjectName(QStringLiteral("EditAnchor"));
    m_target = createTargetCombo(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Image:"), fieldWithButton(m_image, m_pick));
    form->addRow(QStringLiteral("Alt Text:"), m_alt);
    form->addRow(QString(), m_link);
    form->addRow(QStringLiteral("Href:"), fieldWithButton(m_href, m_browse));
    form->addRow(QStringLiteral("Anchor:"), m_anchor);
    form->addRow(QStringLiteral("Target:"), m_target);
    body()->addWidget(explanation);
    body()->addLayout(form);

    connect(m_pick, &QPushButton::clicked, this, &TfrmInsImg::Button3Click);
    connect(m_link, &QCheckBox::clicked, this, &TfrmInsImg::CheckLinkClick);
    connect(m_browse, &QPushButton::clicked, this, &TfrmInsImg::ButBrowseClick);
    // Loading the defaults also runs CheckLinkClick, so the link controls start in the state the
    // default MakeLink gives.
    setOptions(ImageOptions{});
    m_image->setFocus();
}

void TfrmInsImg::setOptions(const ImageOptions &options)
{
    m_image->setText(options.Image);
    m_imageFile = options.Image;
    m_imageWidth = options.ImageWidth;
    m_imageHeight = options.ImageHeight;
    m_alt->setText(options.AltText);
    m_link->setChecked(options.MakeLink);
    m_href->setText(options.Href);
    m_anchor->setText(options.Anchor);
    // Enabling runs before the target is set: with the link off, CheckLinkClick clears the combo's
    // edit text, so setting Target first would lose it, while in this order options.Target
    // survives even in the disabled combo.
    CheckLinkClick();
    m_target->setEditText(options.Target);
}

ImageOptions TfrmInsImg::options() const
{
    ImageOptions options;
    // The image comes from the field, so a typed address counts, while width and height stay those
    // of the last pick.
    options.Image = m_image->text();
    options.AltText = m_alt->text();
    options.ImageWidth = m_imageWidth;
    options.ImageHeight = m_imageHeight;
    options.MakeLink = m_link->isChecked();
    options.Href = m_href->text();
    options.Anchor = m_anchor->text();
    options.Target = m_target->currentText();
    return options;
}

void TfrmInsImg::Button3Click()
{
    // With no file services, or when the picker returns an empty string, the method returns early
    // and the field, address and size keep their values.
    const QString picked = context().files ? context().files->SelectImage() : QString();
    if (picked.isEmpty())
        return;
    // The picked string is split into the file and its width and height, and all three are
    // replaced together.
    const ImagePick pick = parseImageSelection(picked);
    m_imageFile = pick.File;
    m_imageWidth = pick.Width;
    m_imageHeight = pick.Height;
    m_image->setText(m_imageFile);
}

void TfrmInsImg::CheckLinkClick()
{
    const bool link = m_link->isChecked();
    // The casts let a single initializer list hold line edits, a button and a combo.
    for (QWidget *control : {static_cast<QWidget *>(m_href), static_cast<QWidget *>(m_browse),
                             static_cast<QWidget *>(m_anchor), static_cast<QWidget *>(m_target)})
        control->setEnabled(link);
    // Turning the link off clears both the selected index and the typed text, so options() then
    // gives an empty Target.
    if (!link) {
        m_target->setCurrentIndex(-1);
        m_target->clearEditText();
    }
}

void TfrmInsImg::ButBrowseClick()
{
    // Whatever comes back replaces the Href, even an empty string. With no file services the field
    // is emptied.
    m_href->setText(context().files ? context().files->OpenHtmlFile(false) : QString());
}

} // namespace qv::assistants
