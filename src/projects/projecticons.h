#pragma once
// The program's 16 x 16 pictures, drawn here so that the project tree and the
// commands share one look.
//
// ImageProjects: the nine icons of the project tree, by index (see
// FileImageIndex): 0 open folder, 1 web page, 2 photograph, 3 coloured shapes,
// 4 paint brush, 5 script, 6 gear (style sheet), 7 program window,
// 8 program window with coloured content.
//
// Images16: the main window's image list, the pictures of its commands and
// tool-bar buttons, by the indices of Image16.
//
// Both need a GUI application.
#include <QIcon>
#include <QList>

namespace qv::projects {

const QList<QIcon> &ImageProjects();

enum Image16 : int {
    ImgNone = -1,
    ImgNewPage,
    ImgOpen,
    ImgSave,
    ImgSaveAs,
    ImgSaveAll,
    ImgClose,
    ImgUndo,
    ImgRedo,
    ImgCut,
    ImgCopy,
    ImgPaste,
    ImgDelete,
    ImgFind,
    ImgFindNext,
    ImgReplace,
    ImgDocType,
    ImgMetaTag,
    ImgLink,
    ImgImage,
    ImgList,
    ImgTable,
    ImgForm,
    ImgStyle,
    ImgTextView,
    ImgPreview,
    ImgColor,
    ImgImagePreview,
    ImgPrograms,
    ImgNewProject,
    ImgHtmlPage,
    ImgStyleSheet,
    ImgScript,
    ImgPrint,
    ImgHelp,
    ImgTidy,
    ImgIndent,
    ImgOutdent,
    Image16Count
};

const QList<QIcon> &Images16();

} // namespace qv::projects
