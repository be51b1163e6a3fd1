// The window-side steps of the SAVE and RETRIEVE session commands for the
// program's own worksheet file (a compound file with one stream of worksheet
// records): building the file name, testing a file, retrieving it into a worksheet
// and saving the current worksheet, with the Session lines and questions of each
// step; and the current worksheet's description texts for the statistical side.
//
// Entries called by the statistical side take a file name as a blank-padded FSTRING
// and its length, by reference.
#pragma once
#include <string>

#include "qvxbase.h"

struct IStorage;

// Replace modes of a save.
constexpr INT4 kReplaceAsk = 0;    // ask when the file exists (any value but 2 and 3)
constexpr INT4 kReplaceAlways = 2;  // REPL: replace without asking
constexpr INT4 kReplaceNever = 3;   // NORE: never replace

// The file name: the first length characters of name without trailing blanks, or
// "QUORVEX." and the extension when that is empty; "." and the extension appended
// when the name has no period or its last period lies in a folder name. A name
// with a reserved character is reported (two Session lines when checkMode is 1, a
// box otherwise) and refused. Result the built name's length, 0 when refused.
INT4 mFBuildFileName(FSTRING name, const INT4& length, std::string& built, const char* extension,
                     const INT4& checkMode);

// 1 when the named file (default extension "QXW") is the program's worksheet file.
INT4 mFIsNativeWorksheetFile(FSTRING name, const INT4& length);

// Retrieves the named worksheet file into a worksheet: the worksheet that already
// has its title (after the reopen question), else the current one when it is
// fresh and alone, else a new one. 1 when the file was opened (the Session line
// says whether it loaded), 0 when nothing was done.
INT4 mFRetrieveNativeWorksheet(FSTRING name, const INT4& length);

// Readies the worksheet that a legacy (file type 2, default extension "QXW") or
// portable (4, "QXT") worksheet file is read into: the open worksheet of the file's
// title after the reopen question, else the current one when it is fresh and alone,
// else a new one, named after the file and marked unchanged. 1 when the statistical
// side may read into the current worksheet, 0 when not (name refused, the user
// declined, no worksheet could be opened).
INT4 mFPrepareLegacyRetrieve(FSTRING name, const INT4& length);
INT4 mFPreparePortableRetrieve(FSTRING name, const INT4& length);

// Records the worksheet file just read or written in an older or portable form as
// the current worksheet's: its file name (the full name the session files built
// when useCommandName is 0, else the parsed command's file name), its title (the
// name after its last "\"), the file type given (2 portable, 3 single-precision
// legacy, 4 double-precision legacy) and an entry in the recent-files list.
void mFRecordWorksheetFile(INT4 useCommandName, INT4 fileType);

// Saves the current worksheet in the named worksheet file by the replace mode. 0
// when the file was written, else nonzero (name refused, title taken by another
// worksheet, existing file kept, or the save failed; each is reported).
INT4 mFSaveNativeWorksheet(FSTRING name, const INT4& length, const INT4& replaceMode);

// Saves the current worksheet as a worksheet file at path (".QXW" added when the
// name has no extension), naming the worksheet after it, and writes the outcome as
// a Session line. 0 when the file was written, else the status.
INT4 mSaveNativeWorksheet(const char* path, const char* previousTitle);

// Loads the worksheet storage into the current worksheet: 0, or the status of a
// load that failed, which leaves the worksheet empty with its title and settings.
INT4 mLoadWorksheetStorage(IStorage* storage);

// printf of one text argument into a string; the text written as Session lines,
// one per "\n"-separated part; the first length characters of a blank-padded field.
std::string mFormatText(const char* format, const std::string& argument);
void mWriteSessionLines(const std::string& text);
std::string mFieldText(FSTRING text, INT4 length);

// The Session texts of a failed save and of a failed retrieve, by status.
const char* mSaveErrorText(INT4 status);
const char* mRetrieveErrorText(INT4 status);

// 0 when data read from a file may go into the current worksheet (it is fresh and
// the only one open), 1 when a new worksheet must be opened for it.
MBOOL mNeedsNewWorksheet();

// The current worksheet's description texts for the statistical side: the getters
// copy the text into the blank-padded field (cut to its length) and set length to
// the text's length (0 for an empty text, nothing copied); the setters set the text
// to the field's first length characters.
void mFGetWorksheetCreator(FSTRING text, INT4& length);
void mFGetWorksheetDates(FSTRING text, INT4& length);
void mFGetWorksheetComments(FSTRING text, INT4& length);
void mFSetWorksheetCreator(FSTRING text, const INT4& length);
void mFSetWorksheetDates(FSTRING text, const INT4& length);
void mFSetWorksheetComments(FSTRING text, const INT4& length);

// The reopen question when an open worksheet has the title: 1 to reuse it (now
// current, cleared and unchanged), 0 when the user said No, -1 when no open
// worksheet has it.
INT4 mReuseOpenWorksheet(const std::string& title);
// The line of a retrieve that loaded: the plain line when saved is 0, else with
// the time of saving; an English (United States) user locale names the weekday,
// month, day and year of the calendar text, any other the locale's date and time.
std::string mRetrievedLine(const std::string& name, INT4 saved, const std::string& localeName);
