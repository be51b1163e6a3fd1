// The registry entries of the program's document types, written once per release,
// and the user's web browser.
//
// Every key lies under the classes root. The automation entry "Quorvex.Application"
// holds the release text; while it holds "Release 12" (any case) nothing is written.
// Each document type gets its extension key, its type key with the open and print
// commands and its icon. The commands quote the program path and the document, so
// that a blank in either is not taken for a separator.
#pragma once
#include <windows.h>

#include <string>

#include "qvxtypes.h"

// Registers the five document types under the classes root for the running program;
// 1 when it registered them, 0 when this release had them already or the automation
// entry could not be written.
INT4 mRegisterDocumentTypes();
// The same under another root key, for the given program path.
INT4 mRegisterDocumentTypesUnder(HKEY root, const std::string& programPath);
// Writes the keys of one type (skipping a key that cannot be created); always 1. An
// empty command gets no key.
INT4 mRegisterDocumentType(HKEY root, const char* extension, const char* typeName, const std::string& openCommand,
                           const std::string& printCommand, INT4 iconIndex, const std::string& programPath);

// Puts the browser's program path into buffer (at most size - 1 characters) and
// answers 1 when that file exists, else 0.
INT4 mFindWebBrowser(char* buffer, INT4 size);
INT4 mFindWebBrowserUnder(HKEY root, char* buffer, INT4 size);
// The program path of a browser's open command: quotes become blanks, the text is
// cut after the first ".exe" (else the first ".EXE") and trimmed, and a leading
// "%SystemDrive%" becomes the drive of the Windows folder (windowsFolder).
std::string mBrowserPathFromCommand(const std::string& command, const std::string& windowsFolder);
// Runs the browser on the address; 1 when a browser was found and started.
INT4 mOpenWebPage(const char* address);
// The Help menu's "&Quorvex on the Web", removed at start-up when there is no browser.
constexpr UINT kMenuProductWeb = 3040;
// The product's web page, opened by the Help menu's "&Quorvex on the Web".
constexpr const char* kProductWebPage = "https://www.quorvex.example/";
