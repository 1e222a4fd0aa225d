#pragma once
// "Basic Frames Wizard": five pages over FramesetWizardOptions. The title
// page's "Browse..." names the frameset file (the save dialog); page 2 shows
// the preview of the chosen orientation, whose splitter sets the two sizes;
// page 3 names the frames and their sources, each "Browse..." choosing an
// existing page to copy; page 4 holds the frame options. Finish checks the
// fields (CheckFrameFields, returning to the field's page), writes the frame
// pages and the frameset page as PlanFrameset says (all or nothing; a failure
// names its file and keeps the wizard open) and opens the three files through
// the window. It returns no text and has no Help.
#include "assistants/assistantdialog.h"
#include "assistants/generators/framesetgen.h"

#include <QSplitter>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qv::assistants {

class AssistantHost;

// One orientation's preview: two captioned panels and a 2-pixel handle that
// keeps each panel at least 20 pixels.
class FramePreviewSplitter : public QSplitter
{
public:
    FramePreviewSplitter(Qt::Orientation orientation, QWidget *parent);

    // The handle's left (or top) position in the preview.
    int position() const { return sizes().value(0); }
    void setPosition(int position);
    // As a drag of the handle to position does.
    void dragTo(int position) { moveSplitter(position, 1); }

    QLabel *first() const { return m_first; }
    QLabel *second() const { return m_second; }

private:
    QLabel *m_first;
    QLabel *m_second;
};

class TfrmWizFrame : public AssistantDialog
{
    Q_OBJECT
public:
    // Reads the block indent from host, which also opens the written files.
    TfrmWizFrame(const AssistantContext &context, AssistantHost &host);

    void setOptions(const FramesetWizardOptions &options);
    FramesetWizardOptions options() const;

private:
    QWidget *introPage();
    QWidget *titlePage();
    QWidget *orientationPage();
    QWidget *framesPage();
    QWidget *optionsPage();
    QGroupBox *frameGroup(int frame, QLineEdit **name, QLineEdit **source);

    void ButBrowseClick();
    void browseFrameSource(int frame);
    void orientationClicked(FrameOrientation orientation);
    void showSizes();
    bool FinishFrameset();

    AssistantHost &m_host;
    QString m_indentStep;
    QString m_framesetFile;
    QString m_frameSource1;
    QString m_frameSource2;

    QLineEdit *m_title;
    QLineEdit *m_fileName;
    QRadioButton *m_vertical;
    QRadioButton *m_horizontal;
    FramePreviewSplitter *m_splitVertical;
    FramePreviewSplitter *m_splitHorizontal;
    QGroupBox *m_group1;
    QGroupBox *m_group2;
    QLineEdit *m_name1;
    QLineEdit *m_source1;
    QLineEdit *m_name2;
    QLineEdit *m_source2;
    QComboBox *m_borders;
    QComboBox *m_scrolling;
    QComboBox *m_noResize;
    QLineEdit *m_noFrames;
};

} // namespace qv::assistants
