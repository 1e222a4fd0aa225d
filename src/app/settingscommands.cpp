// The commands of the settings dialogs, of printing and of the about box.
#include "app/commandbindings.h"

#include "app/commanddispatch.h"
#include "app/windoweditorsettings.h"
#include "print/documentprinting.h"
#include "platform/applicationtitle.h"
#include "settings/dataext.h"
#include "settings/frmabout.h"
#include "settings/frmprefs.h"

namespace qv {

// Binds the editor options and preferences commands. The lambdas keep only the addresses of the
// objects passed in, so those objects must outlive the bound commands.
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
                      // Runs after the dialog's inner scope has closed and destroyed it, whatever
                      // button ended it, so the programs' commands are rebuilt even on Cancel.
                      programsChanged();
                  });
}

// Each command calls printing when it fires, so it works on whichever DocumentPrinting that
// function returns at that moment, not one fixed at binding.
void bindPrintCommands(CommandBinder &commands, const std::function<DocumentPrinting &()> &printing)
{
    commands.bind(QStringLiteral("ActionPageSetup"), [printing] { printing().ActionPageSetupExecute(); });
    commands.bind(QStringLiteral("ActionPrintPreview"), [printing] { printing().ActionPrintPreviewExecute(); });
    commands.bind(QStringLiteral("ActionPrint"), [printing] { printing().ActionPrintExecute(); });
}

void bindAboutCommands(CommandBinder &commands, const TDataExt &externals, QWidget *window)
{
    const TDataExt *programs = &externals;
    // A fresh about box is built on each call, with the maker address read from programs at that
    // moment.
    commands.bind(QStringLiteral("ActionAbout"), [programs, window] {
        TfrmAbout about(applicationTitle(), programs->MakerAddress(), window);
        about.exec();
    });
    // Hands the same address to TDataExt::OpenWithShell, with no dialog between.
    commands.bind(QStringLiteral("ActionOXOnline"),
                  [programs] { TDataExt::OpenWithShell(programs->MakerAddress()); });
}

} // namespace qv
