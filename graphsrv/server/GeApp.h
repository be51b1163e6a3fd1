// QvxGeApp: the graph embedding server program: its MDI frame with the graph
// windows of the graph library, the menus and commands, and the class object of
// the graph document class while it runs as an embedding server.
#pragma once
#include <windows.h>

#include "qvxbase.h"

class QvxGeClassFactory;

class QvxGeApp {
 public:
  QvxGeApp(HINSTANCE instance, const char* commandLine, int show);
  ~QvxGeApp();
  QvxGeApp(const QvxGeApp&) = delete;
  QvxGeApp& operator=(const QvxGeApp&) = delete;

  // The start-up steps; false ends the program.
  bool Init();
  // The message loop; its exit code.
  int Run();

  // Embedding mode from the command line ("-EMBEDDING" or "/EMBEDDING" in any case).
  static bool IsEmbeddingCommandLine(const char* commandLine);
  // The frame's reaction to a menu about to open.
  void UpdateMenus();
  // File > Exit.
  void Exit();

  HINSTANCE m_hInst = nullptr;
  HACCEL m_hAccel = nullptr;
  HWND m_hWndFrame = nullptr;
  HWND m_hWndClient = nullptr;
  MHANDLE m_mCursor = nullptr;
  HMENU m_hMainMenu = nullptr;
  MHANDLE m_hPrefs = nullptr;
  bool m_bEmbedding = false;
  int m_nCmdShow = SW_SHOWNORMAL;
  bool m_bOleInitialized = false;
  QvxGeClassFactory* m_pClassFactory = nullptr;
  DWORD m_dwRegister = 0;

 private:
  static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM w, LPARAM l);
  // A frame command; true when it ends there (no default frame processing).
  bool Command(UINT id);
  bool RegisterClasses();
  HWND ActiveGraph() const;
};
