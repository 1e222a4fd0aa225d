// The search commands, on the find, replace and find-in-files windows.
#include "app/commandbindings.h"

#include "app/commanddispatch.h"
#include "app/commandtable.h"
#include "search/searchwindows.h"

#include <QAction>
#include <QPointer>

namespace qv {

void bindSearchCommands(CommandBinder &commands, search::TSearchWindows &windows)
{
    // The windows go before the main window at the end of the program.
    QPointer<search::TSearchWindows> searchWindows = &windows;
    auto on = [searchWindows](void (search::TSearchWindows::*handler)()) {
        return [searchWindows, handler] {
            if (searchWindows)
                (searchWindows->*handler)();
        };
    };
    commands.bind(QStringLiteral("ActionFind"), on(&search::TSearchWindows::ActionFindExecute));
    commands.bind(QStringLiteral("ActionReplace"), on(&search::TSearchWindows::ActionReplaceExecute));
    commands.bind(QStringLiteral("ActionFindInFiles"), on(&search::TSearchWindows::ActionFindInFilesExecute));
    commands.bind(QStringLiteral("ActionFindNext"), on(&search::TSearchWindows::ActionFindNextExecute));
    // The enabling leaves Find In Files alone: it is on once it has its window.
    if (QAction *findInFiles = commands.registry().action(QStringLiteral("ActionFindInFiles")))
        findInFiles->setEnabled(true);
}

} // namespace qv
