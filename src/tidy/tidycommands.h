#pragma once
// The main window's Tidy commands, on the Tidy module and its host: "Run Tidy
// Scan" and "Pretty Print with Tidy Engine". Both do nothing while a run
// waits or when no document is open.
namespace qv::tidy {

class TDataTidy;
class TidyHost;

// Checks the current document and presents the outcome.
void ActionTidyExecute(TDataTidy &tidy, TidyHost &main);
// Proposes the copy's name in "Tidy Output Filename?" and, when confirmed,
// has Tidy write it and presents the outcome.
void ActionFullTidyExecute(TDataTidy &tidy, TidyHost &main);

} // namespace qv::tidy
