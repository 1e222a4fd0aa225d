#pragma once
// The main window's Tidy commands, on the Tidy module and the main-window
// services: "Run Tidy Scan" and "Pretty Print with Tidy Engine". Both do
// nothing while a run waits or when no document is open.
namespace qv {
class MainWindowServices;
}

namespace qv::tidy {

class TDataTidy;

// Checks the current document and presents the outcome.
void ActionTidyExecute(TDataTidy &tidy, MainWindowServices &main);
// Proposes the copy's name in "Tidy Output Filename?" and, when confirmed,
// has Tidy write it and presents the outcome.
void ActionFullTidyExecute(TDataTidy &tidy, MainWindowServices &main);

} // namespace qv::tidy
