// qvxgraf: the graph window library, shared by the programs that host graphs.
//
// A host hands the library its windows, resources and preferences once
// (mGEThunkInit with a GETHUNKINFO), registers the graph window classes and then
// lets the graph layout engine build graphs through the _HM_ entries. The library
// calls back into its host by looking the host's exports up by name at each call.
#pragma once
#include "qvxbase.h"

// The library's .def file names every export and its ordinal; the objects carry no
// export directives of their own, so every linker numbers the exports the same.
#define QVXGRAF_API extern "C"

// What a host hands the library at start-up. The documented record is six 32-bit
// words; in memory each word is pointer-sized, since three of them are handles.
struct GETHUNKINFO {
  MHANDLE hCursorStack;  // the host's cursor stack (base library)
  MHWND hWndClient;      // the MDI client in which graph windows are created
  MHWND hWndFrame;       // owner of the library's boxes, source of the default graph size
  MMODULE hResources;    // the module whose resources hold the graph editor's dialogs and strings
  intptr_t reserved;     // set by no host
  MHANDLE hPref;         // the host's preference set
};

QVXGRAF_API INT4 mGEThunkInit(const GETHUNKINFO* info);
QVXGRAF_API void mTerminateGraphics(void);
QVXGRAF_API INT4 mRestartGraphics(void);
QVXGRAF_API INT4 mGraphUpdateRegistry(void);
QVXGRAF_API INT4 mGetMaximumGraphCt(void);
// The memory report: physical and page-file memory, the host's free space, the
// drawing library's figures and the memory a new graph needs, in a message box.
QVXGRAF_API void mGraphicsShowMemory(INT4 flag);
QVXGRAF_API INT4 mAnyGraphsToClose(void);
QVXGRAF_API void mGetGraphWindowPlacement(INT4* x, INT4* y, INT4* width, INT4* height);
QVXGRAF_API void mSetGraphWindowPlacement(INT4 x, INT4 y, INT4 width, INT4 height);
// Exported as _HM_INITIALIZE_HOOPS@4, _L_SHOULD_PAUSE_FOR_GRAPH@0,
// _NOTE_GRAPHICS_PAUSE@4 and _L_OK_TO_CLOSE_ALL_GRAPHS@0.
QVXGRAF_API void HM_INITIALIZE_HOOPS(INT4* flag);
QVXGRAF_API INT4 L_SHOULD_PAUSE_FOR_GRAPH(void);
QVXGRAF_API void NOTE_GRAPHICS_PAUSE(const INT4* flag);
QVXGRAF_API INT4 L_OK_TO_CLOSE_ALL_GRAPHS(void);
// The drawing library's error handler that the library installs.
QVXGRAF_API void mGEErrorFilter(int category, int specific, int severity, int messageCount,
                                const char* const* messages, int stackCount, const char* const* stack);
// Moves the current picture's lights into the include library (1) or back (0).
QVXGRAF_API INT4 mTempRenameLightSegment(INT4 flag);

// The graph window table and the graph building entries. The _HM_ entries are
// exported under their decorated names (_HM_CREATE_GRAPH_WINDOW@12, ...); a text
// comes as its FSTRING followed by the address of its length.
QVXGRAF_API void HM_CREATE_GRAPH_WINDOW(const double* width, const double* height, INT4* flag);
QVXGRAF_API void HM_NEXT_NUMBERED_SEGMENT(FSTRING parent, const INT4* parentLength, FSTRING prefix,
                                          const INT4* prefixLength);
QVXGRAF_API void HM_FIND_OPEN_SEGMENT(INT4* found, INT4* number);
QVXGRAF_API void HM_GET_ASPECT_RATIO(INT4* width, INT4* height);
QVXGRAF_API void HM_DONE_CREATING_GRAPH(void);
QVXGRAF_API void HM_CANCEL_GRAPH(void);
QVXGRAF_API void HM_SHOW_GRAPH_WINDOW(void);
QVXGRAF_API void HM_INFO_FROM_METAFILE(void);
QVXGRAF_API INT4 HM_OPEN_WINDOWED_PARENT(void);
// Prints the newest graph window without a dialog (exported as
// _HM_PRINT_GRAPH_WINDOW@0), on the host's stored printer or else the default one.
QVXGRAF_API void HM_PRINT_GRAPH_WINDOW(void);
// Prints the graph window with the print dialog.
QVXGRAF_API void PrintGraphWindow(MHWND window);
// qvxprnt's window printing (window, printer context, capture option, three layout
// words, title), the library loaded for the call unless a host preloaded it; 0
// when it cannot be loaded.
QVXGRAF_API UINT2 mPrintWindowUsingDIB(MHWND window, MHANDLE printer, INT4 kind, INT4 mode, INT4 x, INT4 y,
                                       const char* title);
QVXGRAF_API INT4 mPreloader_Load_QVXPrint(void);
QVXGRAF_API void mPreloader_Unload_QVXPrint(void);
// With the open segment's "SolidFill" on: face pattern "/" when its edge and face
// colours are the same index, else "solid" (exported as _HM_SOLID_FILL_KLUDGE@0).
QVXGRAF_API void HM_SOLID_FILL_KLUDGE(void);
QVXGRAF_API INT4 mIsGraphWindow(MHWND window);
QVXGRAF_API MHWND mGetCurrentGraphHandle(void);
QVXGRAF_API INT4 mInGraphicsPauseMode(void);
// The modeless TooManyGraphs dialog's share of the host's message loop (a MSG*).
QVXGRAF_API INT4 mNonmodalMsgMessage(struct tagMSG* message);
// The host frame's answer to WM_QUERYNEWPALETTE and WM_PALETTECHANGED: on palette
// devices realises the graphs' shared palette in the first graph's container, unless
// the window is that container; 1 when it realised it.
QVXGRAF_API INT4 mDoQueryNewPalette(MHWND window);
// The library's prompts answered by the function instead of shown, as a test host
// answers them (nullptr: shown again). The TooManyGraphs wait is then one OK/Cancel
// question whose OK closes the oldest graph.
QVXGRAF_API void mSetGraphPromptAnswers(QVXPROMPTHOOK answer);
// Registers the class "GraphChild"; the hosts register "GraphContainer" with
// ContainerWndProc (exported as _ContainerWndProc@16).
QVXGRAF_API INT4 mGraphRegisterWndClass(MMODULE instance, INT4 iconId);
QVXGRAF_API intptr_t __stdcall ContainerWndProc(MHWND window, UINT4 message, uintptr_t w, intptr_t l);

// The worksheet a graph belongs to, kept in its editor book (hDEwnd). mSetAssociate
// gives 0 for window 0, else 1; mGetAssociate of window 0 asks about the current
// graph, and gives 0 when there is no such graph.
QVXGRAF_API INT4 mSetAssociate(MHWND window, MHWND worksheet);
QVXGRAF_API MHWND mGetAssociate(MHWND window);

// The graph editor's books (GEBOOK, qvxgebook.h). A book is created with its graph
// window, not active; activation makes it the one every editor operation works on
// and hands its address to the host (mGEChangeBook). mGEUseBook switches a book in
// for one operation (set 1) and back (set 0); it does not nest.
QVXGRAF_API MHANDLE mGECreateBook(MHWND window);
QVXGRAF_API void mGEDestroyBook(MHANDLE book);
QVXGRAF_API void mGEActivateBook(MHANDLE book, INT4 activate);
QVXGRAF_API void mGEUseBook(MHANDLE book, INT4 set);
QVXGRAF_API MHANDLE mGetActiveBook(void);
// The active book's editor mode, -1 when no book is active.
QVXGRAF_API INT2 mGEGetMode(void);
// Gives the keyboard focus to the active book's window when the host's frame is
// the active application window.
QVXGRAF_API void mGEResetFocus(void);
// Builds the editor's two style segments, "?Style Library/quorvex/handle" and
// "?Style Library/quorvex/ghost".
QVXGRAF_API void mGEInitEditorStyles(void);
// Creates a "handle" subsegment of the open segment styled as the editor's
// handles; its key.
QVXGRAF_API INT4 mInitializeHandleSegment(void);
// Takes the editing preferences the editor keeps (movement threshold, retaining
// the tool, the selection proximity of the drivers once graphics are started).
QVXGRAF_API void mGENotePrefsChanged(void);

// Integer and number user options of the open segment ("name = value"). The
// readers give 0 when the segment does not carry the option.
QVXGRAF_API void mSetUserInteger(const char* name, INT2 value);
QVXGRAF_API INT2 mShowUserInteger(const char* name);
QVXGRAF_API void mSetUserFloat(const char* name, float value);
QVXGRAF_API float mShowUserFloat(const char* name);
QVXGRAF_API void mSetUserLong(const char* name, INT4 value);
QVXGRAF_API INT4 mShowUserLong(const char* name);

// Rendering a graph outside its window. The extent of a graph picture is the
// 10160 x 15240 box (0.01 mm) fitted to the graph's aspect. The metafile comes in
// a METAFILEPICT block (anisotropic, that extent); the enhanced metafile's frame
// is the container's client area; the bitmap is rendered off screen at the
// container's size. Each gives 0 when the window is not a graph window or no
// picture could be made.
QVXGRAF_API INT4 mGraphGetExtent(MHWND window, INT4* width, INT4* height);
QVXGRAF_API MHANDLE mGraphWriteToMetafile(MHWND window);
QVXGRAF_API MHANDLE mGraphWriteToEnhancedMetafile(MHWND window);
QVXGRAF_API MHANDLE mGraphWriteToBitmap(MHWND window);

// Graph files. mSaveGraphFile writes the window's graph (1, the window no longer
// dirty; 0 after the message "Unable to finish saving graph. ..."). mOpenGraphFile
// opens a graph file in a new graph window (1 and the window; 0 after the message
// "Unable to open graph. ..." and with no window left). The dialogs: 1 with the
// chosen name in the buffer; Save Graph As writes an image type itself and gives 0.
QVXGRAF_API INT4 mSaveGraphFile(MHWND window, const char* file);
QVXGRAF_API INT4 mOpenGraphFile(MHWND* window, const char* file);
QVXGRAF_API INT4 mGetSaveGraphFileName(MHWND owner, char* buffer, INT4 size, const char* title);
QVXGRAF_API INT4 mGetOpenGraphFileName(MHWND owner, char* buffer, INT4 size, const char* title);
// Save Graph As of one window: the dialog, then the graph file; 1 when written.
QVXGRAF_API INT4 mGraphSaveWindowAs(MHWND window);

// A whole graph outside its window. The native block ("Quorvex Graph Object") is
// a movable global block of exactly 136 + n bytes: header size 136, n, the title
// (127 characters at most, terminated) and the n bytes of the graph file. A graph
// stream is the marker 0, a 148-byte header (size 148, title, compression level,
// two reserved words, the block length m) and the block, compressed when the
// level is not 0; a nonzero first word is the length of a native block that
// follows at once. Every read checks the marker and the lengths against the bytes
// there are and refuses a damaged block (result 0, out 0, nothing changed).
struct IStream;
struct IStorage;
struct IDataObject;
QVXGRAF_API const char* mGraphGetClipFmtUserName(void);
QVXGRAF_API MHANDLE mGraphWriteNativeClipFormat(MHWND window);
// A new hidden graph window from a native block; 0 when the block is damaged.
QVXGRAF_API MHWND mGraphCreateFromClipFmt(MHANDLE native);
QVXGRAF_API INT4 mGraphWriteToStream(IStream* stream, MHWND window, INT4 level);
QVXGRAF_API INT4 mGraphReadFromStream(IStream* stream, MHANDLE* native);
QVXGRAF_API INT4 mGraphWriteToStorage(IStorage* storage, MHWND window, INT4 level);
QVXGRAF_API INT4 mGraphReadFromStorage(IStorage* storage, MHANDLE* native);
// Whether the graph can be given in the clipboard format: CF_BITMAP always, the
// metafiles unless the current graph's "UseBitmap" is 1.
QVXGRAF_API INT4 mGraphQueryRenderAs(UINT4 format);
// A new OLE data object holding the graph in every clipboard format (native
// block, object descriptor, embedding storages, pictures); 0 when it cannot be
// made. The identifier of the editor objects format "Quorvex Graphics Editor".
QVXGRAF_API IDataObject* mGraphWriteToIDataObject(MHWND window);
QVXGRAF_API UINT4 mGetGEClipboardFmtID(void);
// 1 when graphs are offered as metafile pictures too (the library's metafile option).
QVXGRAF_API INT4 mWriteMetafileFormat(void);
// The embedding server's preference record: PromptBeforeClose from its 16-bit word
// at byte 64 (2: never ask to save graphs when closing), which it returns.
QVXGRAF_API INT4 mGraphInitEmbeddedPref(const void* prefs);
// The graph preferences. The two preference pages (event, an unused word, the
// address of the owner window): 0 load, 1 save a committed change, 2 commit, 3, 4
// and 6 discard, 5 run the page's dialog. Colours are kept as "red,green,blue"
// texts; a text that does not hold three numbers from 0 to 255 gives the default.
QVXGRAF_API INT4 mDLLGraphicsDriverProc(UINT4 event, intptr_t unused, MHWND* owner);
QVXGRAF_API INT4 mDLLGraphEdDriverProc(UINT4 event, intptr_t unused, MHWND* owner);
QVXGRAF_API UINT4 mGetProfileColor(UINT4 sectionId, UINT4 keyId, UINT4 fallback);
QVXGRAF_API void mSetProfileColor(UINT4 sectionId, UINT4 keyId, UINT4 color);
QVXGRAF_API INT4 mGetBrushPaletteX(void);
QVXGRAF_API INT4 mGetBrushPaletteY(void);
QVXGRAF_API INT4 mGetBrushPaletteWidth(void);
QVXGRAF_API INT4 mGetBrushPaletteHeight(void);
// The two numbers of the graph editing dialog (edit controls 12044 and 12045); 1.
QVXGRAF_API INT4 mVerifyGraphPrefDlg(MHWND dialog, float* proximity, float* threshold);
// The optimization plot window. _HM_CREATE_OPTIPLOT@28 (width, height, out flag,
// factors F, responses R, visible factors f, visible responses r) creates it
// hidden, with scroll bars where f < F or r < R; _HM_DONE_CREATING_OPTIPLOT@0
// finishes it. The labels, one sub-plot (report flag, R, F, row, column, point
// count, y low and high, current x and y, the points), and clearing the plot
// act on the current graph. mIsOptiPlot and mGetMROpt: whether the window keeps
// the host's optimization object, and the object.
QVXGRAF_API void HM_CREATE_OPTIPLOT(const double* width, const double* height, INT4* flag, const INT4* factors,
                                    const INT4* responses, const INT4* visibleFactors, const INT4* visibleResponses);
QVXGRAF_API void HM_DONE_CREATING_OPTIPLOT(void);
QVXGRAF_API void mOptiSetDLabel(const char* text);
QVXGRAF_API void mOptiSetRespLabel(INT4 responses, INT4 row, const char* a, const char* b, const char* c,
                                   const char* d);
QVXGRAF_API void mOptiSetFactLabel(INT4 column, const char* a, const char* b, const char* c2, const char* d);
QVXGRAF_API void mOptiGenSubplot(INT4 report, INT4 responses, INT4 factors, INT4 row, INT4 column, INT4 n,
                                 double yLow, double yHigh, double currentX, double currentY, const double* xs,
                                 const double* ys);
QVXGRAF_API void mClearOptiPlot(void);
QVXGRAF_API INT4 mIsOptiPlot(MHWND window);
QVXGRAF_API void* mGetMROpt(MHWND window);
// Non-zero when the editor's palettes or modeless dialogs took the message.
QVXGRAF_API INT4 mGEIsPaletteMessage(struct tagMSG* message);
// The Manage Graphs dialog of the host's resources, owned by the frame; 0 when
// graphics could not start.
QVXGRAF_API INT4 mManageGraphs(void);
// Closes every graph window but one being built. With ask, first the questions of
// mOKToCloseAllGraphs (project mode as given); 0 when the user cancelled, else 1.
// With reset allowed the drawing system is reset after CtBetweenResets closes.
QVXGRAF_API INT4 mDiscardAllGraphWindows(INT4 resetAllowed, INT4 ask, INT4 projectMode);
// Asks what closing all graphs needs (with project mode 1 and the preference on,
// "Close all graphs?"; with three or more graphs to ask about, "Save graphs before
// closing?"; then each graph's save question, newest first); 1 when all may close.
QVXGRAF_API INT4 mOKToCloseAllGraphs(INT4 projectMode);
// Keeps the embedding server's object in window word 0; 0 when not a window.
QVXGRAF_API INT4 mGraphSetAdviseSink(MHWND window, void* sink);

// The editor's modes: 0 view, 1 edit, 2 brush, 3 layout. mGESetMode leaves the old
// mode before it enters the new one; 0 when no book is active, else 1.
QVXGRAF_API INT4 mGESetMode(INT2 mode);
// Marks the active book edited (1, which also tells the host's frame) or not;
// 0 when no book is active.
QVXGRAF_API INT4 mGESetEdited(INT4 flag);
// The Edit menu's undo text: string id (8045 "Can't &Undo" for none), state Undo.
QVXGRAF_API void mSetUndoString(INT2 id);
// Undo or redo the active book's last step.
QVXGRAF_API void mGEUndo(void);

// Graph windows, their menus and commands. mIsGraphDirty: 1 when the entry at the
// position (-1: any) is dirty. mSetGraphDirtyHandle makes the window current and
// sets its flag. mSetGraphDirtyPos: 1 when the position (-1: any) names an open
// graph; the flags addressed are set to the value. mGraphIsDirty: the window's
// book's edited flag.
QVXGRAF_API INT4 mIsGraphDirty(INT4 position);
QVXGRAF_API INT4 mSetGraphDirtyHandle(MHWND window, INT4 value);
QVXGRAF_API INT4 mSetGraphDirtyPos(INT4 position, INT4 value);
QVXGRAF_API INT4 mGraphIsDirty(MHWND window);
// ShowWindow of a graph window, telling the host the editor's mode when shown.
QVXGRAF_API INT4 mGraphShowWindow(MHWND window, INT4 show);
// The host's Edit and Editor menus set for the active graph.
QVXGRAF_API void mGEInitEditMenu(struct HMENU__* menu);
QVXGRAF_API void mGEInitEditorMenu(struct HMENU__* menu);
// Edit > Select All: every object of the graph selected.
QVXGRAF_API void mGESelectAll(void);
