// The commands of a graph window: the identifiers its menus, context menu and
// keys send, and the dispatcher that carries them out.
#pragma once
#include "qvxtypes.h"

// Menu command identifiers (the host's menus hold the texts).
enum : UINT4 {
  kCmdViewMode = 8000,
  kCmdEditMode = 8005,
  kCmdBrushMode = 8010,
  kCmdLayoutMode = 8015,
  kCmdDuplicate = 8020,
  kCmdToFront = 8025,
  kCmdToBack = 8030,
  kCmdRotateLeft15 = 8035,
  kCmdRotateRightOther = 8090,
  kCmdAlign = 8095,
  kCmdFlipHorizontal = 8100,
  kCmdFlipVertical = 8105,
  kCmdToolPalette = 8110,
  kCmdAttrPalette = 8115,
  kCmdRetainTool = 8120,
  kCmdGrids = 8125,
  kCmdDataLock = 8130,
  kCmdBrushPalette = 8135,
  kCmdBrushIDVars = 8140,
  kCmdBrushColor = 8145,
  kCmdIndicator = 8150,
  kCmdSwitchToSheet = 8155,
  kCmdUndo = 4005,
  kCmdClear = 4010,
  kCmdDelete = 4015,
  kCmdCopy = 4020,
  kCmdCut = 4025,
  kCmdPaste = 4030,
  kCmdPasteReplace = 4035,
  kCmdSelectAll = 4040,
  kCmdCopyGraph = 4055,
  kCmdRename = 1008,
  kCmdSaveAs = 1015,
  kCmdPrint = 1020,
  kCmdClose = 5005,
  kCmdPlacement = 5060,
  kCmdResetFactors = 45002,
};

// Carries out a command of the graph window; 1 when the command is one of the
// window's.
INT4 mGraphCommand(MHWND window, UINT4 id);
// The graph context menu of the window, built from the host frame's "E&ditor"
// and "&Edit" popups (a new popup menu the caller destroys).
struct HMENU__* mGraphBuildContextMenu(MHWND window);
// The popup of the window's system-menu box: Save Graph As, Print Graph, Close
// Graph and Rename Graph (a new popup menu the caller destroys).
struct HMENU__* mGraphBuildSystemBoxMenu();
