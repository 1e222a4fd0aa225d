// The commands of the settings dialogs, of printing and of the about box.
#include "app/commandbindings.h"

#include "app/commanddispatch.h"
#include "app/windoweditorsettings.h"
#include "editor/documentprinting.h"
#include "platform/applicationtitle.h"
#include "settings/dataext.h"
#include "settings/frmabout.h"
#include "settings/frmprefs.h"

namespace qv {

void bindSettingsCommands(CommandBinder &commands, WindowEditorSettings &editorSettings, TReg &settings,
                          GlobalOutputOptions &outputOptions, TDataExt &externals, QWidget *window,
                          std::function<void()> programsChanged)
{
    WindowEditorSettings *editor = &editorSettings;
    commands.bind(QStringLiteral("ActionEditorOptions"), [editor] { editor->ActionEditorOptionsExecute(); });
    TReg *store = &settings;
    GlobalOutputOptions *options = &outputOptions;
    TDataExt *programs = &externals;
    commands.bind(QStringLiteral("ActionPreferences"),
                  [store, options, programs, window, programsChanged = std::move(programsChanged)] {
                      {
                          // OK stores the settings and rebuilds the programs' commands.
                          TfrmPrefs dialog(*store, *options, *programs, window);
                          dialog.exec();
                      }
                      programsChanged();
                  });
}

void bindPrintCommands(CommandBinder &commands, DocumentPrinting &printing)
{
    DocumentPrinting *print = &printing;
    commands.bind(QStringLiteral("ActionPageSetup"), [print] { print->ActionPageSetupExecute(); });
    commands.bind(QStringLiteral("ActionPrintPreview"), [print] { print->ActionPrintPreviewExecute(); });
    commands.bind(QStringLiteral("ActionPrint"), [print] { print->ActionPrintExecute(); });
}

void bindAboutCommands(CommandBinder &commands, const TDataExt &externals, QWidget *window)
{
    const TDataExt *programs = &externals;
    commands.bind(QStringLiteral("ActionAbout"), [programs, window] {
        TfrmAbout about(applicationTitle(), programs->MakerAddress(), window);
        about.exec();
    });
    commands.bind(QStringLiteral("ActionOXOnline"),
                  [programs] { TDataExt::OpenWithShell(programs->MakerAddress()); });
}

} // namespace qv
