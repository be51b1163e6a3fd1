// Text files and file names for the statistical side: reading command files and
// other session files line by line through the file layer's text-file reader, the check
// of the name given to the execute command, and naming the current worksheet after
// a save or a retrieve.
//
// A reader handle is the address of a TextIO object (0: no reader); it is kept
// pointer-sized, wherever the interpreter keeps it.
#pragma once
#include "qvxbase.h"

class TextIO;
typedef TextIO* TextReaderHandle;

// Opens the file named by the first 200 characters of name (trailing blanks
// stripped) for reading; failed is 1 when it could not be opened, else 0. The reader
// is made and its handle stored either way.
void mFOpenTextFile(FSTRING name, TextReaderHandle& reader, INT4& failed);
// Reads the next line into text, blank-padded to length; at the end of the file or
// on an error atEnd is 1 and text is left as it was. status is set to 0.
void mFReadTextLine(TextReaderHandle& reader, INT4& status, INT4& atEnd, const INT4& length, FSTRING text);
// Destroys the reader (closing its file) when the handle is not 0; the caller then
// sets its handle to 0.
void mFCloseTextFile(TextReaderHandle& reader);
// Sets an open reader's file back to its start (end-of-file and error marks cleared).
void mFRewindTextFile(TextReaderHandle& reader);

// 1 to refuse the name given to the execute command, 0 to accept it. Only kind 3 (a
// command file) with the extension .mac (any case) asks, with Yes and No (No the
// default), whether to go on: Yes accepts, No refuses.
INT4 mFCheckExecuteName(const INT4& kind, FSTRING text, const INT4& length);

// Names the current worksheet after a save (clear = 0) or clears its file name
// (clear not 0). The name comes from the interpreter's file-name buffer, else the
// worksheet's own file name, else "QUORVEX"; the kind gives the stored file type and
// the default extension (1 Lotus: by the "Lotus Extension" key, any extension
// replaced; 2 portable ".QXT"; others ".QXW"). A name without a folder is placed in
// the current folder. The path goes to the head of the recent-files list.
void mFSetWorksheetFileName(const INT4& clear, const INT4& kind);
