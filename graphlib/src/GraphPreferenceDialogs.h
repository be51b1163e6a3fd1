// The two graph preference dialogs of the host's resources, "GraphicsPrefDlg"
// (closing prompts, graph count, printing, gamma) and "GraphEdPrefDlg" (retain
// tool, palette layout, selection proximity, movement threshold). Each starts
// from the working copy when the page has a confirmed change not yet saved, else
// from the live record, and on OK puts its controls into the working copy and
// marks the page changed.
#pragma once
#include "GraphPreferences.h"

// Runs the page's dialog modally, owned by the window: 1 on OK, 0 on Cancel or
// when the host's resources lack the dialog.
INT4 mGraphRunPreferenceDialog(GraphPrefPage page, MHWND owner);
