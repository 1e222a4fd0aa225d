// The preview commands: Quick Preview, Text View, Preview with Default Browser.
#include "app/commandbindings.h"

#include "app/commanddispatch.h"
#include "app/previewpane.h"

#include <QAction>

namespace qv {

void bindPreviewCommands(CommandBinder &commands, PreviewPane &preview)
{
    PreviewPane *pane = &preview;
    // Quick Preview is checked exactly while the preview shows, whichever way
    // it ended (Text View, Escape, a change of tab) or failed to start.
    QAction *quick = commands.registry().action(QStringLiteral("ActionPreview"));
    QObject::connect(pane, &PreviewPane::previewShownChanged, quick, &QAction::setChecked);
    commands.bind(QStringLiteral("ActionPreview"), [pane, quick] {
        pane->ActionPreviewExecute();
        quick->setChecked(pane->previewShown());
    });
    commands.bind(QStringLiteral("ActionTextView"), [pane] { pane->ActionTextViewExecute(); });
    commands.bind(QStringLiteral("ActionPrevDefault"), [pane] { pane->ActionPrevDefaultExecute(); });
}

} // namespace qv
