#pragma once
// ImageProjects: the nine 16 x 16 icons of the project tree, by index (see
// FileImageIndex): 0 open folder, 1 web page, 2 photograph, 3 coloured shapes,
// 4 paint brush, 5 script, 6 gear (style sheet), 7 program window,
// 8 program window with coloured content. Needs a GUI application.
#include <QIcon>
#include <QList>

namespace qv::projects {

const QList<QIcon> &ImageProjects();

} // namespace qv::projects
