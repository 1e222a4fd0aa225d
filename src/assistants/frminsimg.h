#pragma once
// "Insert Image": the image dialog. Maps EditImg, EditAlt, CheckLink,
// EditHref, EditAnchor and ComboTarget, with the pixel size of the image last
// picked, onto ImageOptions and back; the text is buildImageTag's. The size
// comes only from the picker (Button3): typing a name keeps it.
#include "assistants/assistantdialog.h"
#include "assistants/generators/imagegen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qv::assistants {

class TfrmInsImg : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmInsImg(const AssistantContext &context);

    void setOptions(const ImageOptions &options);
    // Selection and CaretIndent stay empty: the command adds them.
    ImageOptions options() const;

private:
    void Button3Click();
    void CheckLinkClick();
    void ButBrowseClick();

    QLineEdit *m_image;
    QPushButton *m_pick;
    QLineEdit *m_alt;
    QCheckBox *m_link;
    QLineEdit *m_href;
    QPushButton *m_browse;
    QLineEdit *m_anchor;
    QComboBox *m_target;
    // The image last picked: its address and pixel size.
    QString m_imageFile;
    QString m_imageWidth;
    QString m_imageHeight;
};

} // namespace qv::assistants
