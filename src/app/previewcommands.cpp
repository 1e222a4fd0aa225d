// The preview commands: Quick Preview, Text View, Preview with Default Browser.
#include "app/commandbindings.h"

#include "app/commanddispatch.h"
#include "app/previewpane.h"

namespace qv {

void bindPreviewCommands(CommandBinder &commands, PreviewPane &preview)
{
    PreviewPane *pane = &preview;
    commands.bind(QStringLiteral("ActionPreview"), [pane] { pane->ActionPreviewExecute(); });
    commands.bind(QStringLiteral("ActionTextView"), [pane] { pane->ActionTextViewExecute(); });
    commands.bind(QStringLiteral("ActionPrevDefault"), [pane] { pane->ActionPrevDefaultExecute(); });
}

} // namespace qv
