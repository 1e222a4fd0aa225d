// The Tidy commands, on the Tidy module and the window's Tidy role.
#include "app/commandbindings.h"

#include "app/commanddispatch.h"
#include "tidy/datatidy.h"
#include "tidy/tidycommands.h"

#include <QPointer>

namespace qv {

void bindTidyCommands(CommandBinder &commands, tidy::TDataTidy &dataTidy, tidy::TidyHost &host)
{
    // The module may go before the window (at the end of the program).
    QPointer<tidy::TDataTidy> module = &dataTidy;
    tidy::TidyHost *window = &host;
    commands.bind(QStringLiteral("ActionTidy"), [module, window] {
        if (module)
            tidy::ActionTidyExecute(*module, *window);
    });
    commands.bind(QStringLiteral("ActionFullTidy"), [module, window] {
        if (module)
            tidy::ActionFullTidyExecute(*module, *window);
    });
    commands.bind(QStringLiteral("ActionTidyConfig"), [module] {
        if (module)
            module->ConfigureTidy();
    });
    commands.bind(QStringLiteral("ActionShowTidyOutput"), [module] {
        if (module)
            module->ShowTidyOutput();
    });
}

} // namespace qv
