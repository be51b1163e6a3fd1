// What the response optimizer's dialogs do to the settings when OK is pressed,
// kept free of windows so that a script driving the optimizer without its
// dialogs changes the settings the very same way: the candidate responses, the
// main dialog's accept, the Setup dialog's records and their store, and the
// Options dialog's starting point.
#pragma once
#include <string>
#include <vector>

#include "doe/dialogs/OptimizerChecks.h"
#include "doe/dialogs/VariableListText.h"
#include "qvxtypes.h"
#include "worksheet/MROptSettings.h"

struct DOEHolder;

// The responses of the holder's design that have a fitted response-surface model,
// in the model list's order, each with its list entry ("C%-5lu" and the name).
std::vector<DOEVarListItem> mMROptCandidates(const DOEHolder& holder);
// The same in ascending column order, each column once.
std::vector<DOEVarListItem> mMROptCandidatesByColumn(const DOEHolder& holder);
// The column an entry names: the number after its first character.
UINT4 mMROptEntryColumn(const std::string& entry);

// The Selected list's entries of the settings' selected records, in their order:
// the candidate's entry of the record's column, so that a renamed column shows its
// new name, or the record's label when the column is no candidate.
std::vector<std::string> mMROptSelectedEntries(const MROptSettings& settings, const std::vector<DOEVarListItem>& candidates);

// The main dialog's OK over the candidates and the Selected list's entries: a
// selected candidate (an entry naming its column, whatever name the entry shows)
// keeps its record (bSelected 1, its label the candidate's entry), a record of an unselected
// response or of a column that is no longer a candidate is removed; a selected
// response without a record refuses with "You must first complete the setup."
// (what was removed stays removed), and fewer than 2 or more than 10 with the 2-to-10
// message; otherwise the count is stored.
MROptFault mMROptAcceptResponses(MROptSettings& settings, const std::vector<DOEVarListItem>& candidates,
                                 const std::vector<std::string>& selected);

// The records the Setup dialog edits, one per Selected entry in list order: a copy
// of the response's record, or a new one with the defaults; each selected.
std::vector<MROptResponse> mMROptSetupRecords(const MROptSettings& settings, const std::vector<std::string>& selected);
// The table's rows as the records hold them (the goal shown by its name).
std::vector<MROptGoalRow> mMROptGoalRows(const std::vector<MROptResponse>& records);
// Stores checked rows into the records: the goal by its name (2 when it names
// none), the five texts as typed (cut to 15 characters).
void mMROptStoreGoalRows(std::vector<MROptResponse>& records, const std::vector<MROptGoalRow>& rows);
// The Setup dialog's OK reaching the settings: the records of every selected
// response are removed, then the edited records set in order, so that they stand
// at the end of the list in the Selected order.
void mMROptStoreSetup(MROptSettings& settings, const std::vector<MROptResponse>& records);

// The Options dialog's starting point: one text per factor (an empty list gets
// one empty text per factor first); stored with bStartValues set when the first
// text is not empty.
void mMROptPrepareStartValues(MROptSettings& settings, size_t factors);
void mMROptStoreStartValues(MROptSettings& settings, const std::vector<std::string>& values);

// Whether the Options dialog offers the optimization plot: not while a graph
// layout is being composed, when the choice is disabled with its note.
bool mMROptPlotChoiceOpen();
// The Options dialog's OK: the starting-value texts (checked before) and its two
// choices; the optimization plot is stored off while the choice is not offered.
void mMROptStoreOptions(MROptSettings& settings, const std::vector<std::string>& values, bool optimizationPlot,
                        bool storeDesirability);
