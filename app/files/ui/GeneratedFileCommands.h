// The session commands the File menu's flows generate instead of reading or writing
// native worksheets and projects themselves: the Retrieve, Save and New commands go
// to generated-command slot 0 with the pending flag (GeneratedCommandQueue), so that
// the Session window shows them, the journal records them and the interpreter runs
// them as if typed; the same text replayed from an exec file does the same work.
//
// A file name goes between double quotes (an exec file's between apostrophes) by
// the interpreter's rule: a quote inside the text is doubled. A name holding a
// control character cannot be written on a command line: it is refused with a box
// and nothing is generated.
#pragma once
#include <optional>
#include <string>

#include "qvxtypes.h"

// The file name quoted with `quote` for a command line (an inner quote doubled);
// nothing for a name that cannot be quoted.
std::optional<std::string> mQuotedFileName(const std::string& name, char quote);

// The command texts, without the width rule. Type 7 portable, 8 single, 9 double,
// any other a plain Save.
std::optional<std::string> mRetrieveWorksheetText(const std::string& path, INT4 portable);
std::optional<std::string> mRetrieveProjectText(const std::string& path);
std::optional<std::string> mSaveWorksheetText(const std::string& path, INT4 type);
std::optional<std::string> mSaveProjectText(const std::string& path, INT4 replace);

// The command as queued: a command longer than the input width (a width below 1
// counts as 160) is wrapped in "IW n" commands that raise the width to its length
// and set it back.
std::string mWithinInputWidth(const std::string& command, INT4 inputWidth);

// The generators; each answers 1 when it queued its command, 0 when the name was
// refused (its box shown).
INT4 mEchoRetrieveWorksheet(const char* path, INT4 portable);
INT4 mEchoRetrieveProject(const char* path);
INT4 mEchoNewWorksheet();
INT4 mEchoSaveWorksheet(const char* path, INT4 type);
INT4 mEchoSaveProject(const char* path, INT4 replace);
// File > Save Worksheet of a worksheet with a file name: the Save command by the
// worksheet's file type code (2 Double, 3 Single, 4 Portable, 7 Lotus, any other
// plain) with Replace, under the width rule.
std::optional<std::string> mSaveWorksheetCommandText(const std::string& path, INT4 fileTypeCode);
INT4 mQueueSaveWorksheetCommand(const char* path);
// File > New: the New dialog's choice (1 a worksheet, 2 a project) as "New." or
// "New;\nProject."; any other answer generates nothing.
INT4 mEchoNew();
