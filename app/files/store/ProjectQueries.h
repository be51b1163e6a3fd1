// Questions asked of a project file without opening it as the session: whether a
// file is a project, its description, the titles of its worksheets or graphs, and
// one worksheet item's description, element, origin and cells.
//
// Items are found by title through the index. The worksheet cells are found by
// the whole line "Worksheet: 'title'" (the line the project-contents dialog
// shows); the other look-ups take a record whose title occurs in the given text.
#pragma once
#include <string>
#include <vector>

#include "filelib/include/qvxfile.h"
#include "qvxtypes.h"

struct IStorage;

// The three texts of a project description.
struct ProjectDescription {
  std::string creator;
  std::string dates;
  std::string comments;
};

// 1 when the file opens as a compound file with an "Index" stream, else 0.
INT4 mIsProjectFile(const char* path);
// Reads "UI"/"Description": 0 and the texts, else the storage's error.
INT4 mReadProjectDescriptionTexts(IStorage* root, ProjectDescription& description);
// The same into the record's three caller-owned buffers (256, 256 and 1024
// characters at most); the buffers are left alone on failure.
INT4 mReadProjectDescription(IStorage* root, DESCRIPTIONINFO* description);
// The titles of the records of kind 3, 7 or 12 in index order: 0, or the error of
// opening the container or the index (the titles then untouched). Other kinds: 0
// and nothing listed.
INT4 mListProjectItemsIn(IStorage* root, std::vector<std::string>& titles, INT4 kind);
INT4 mListProjectItems(const char* path, std::vector<std::string>& titles, INT4 kind);
// The description of the last worksheet record whose title occurs in the item
// text, into new buffers of the record: 0, or a failure code.
INT4 mOpenProjectWorksheet(const char* path, DESCRIPTIONINFO* description, const char* item);
// Hands the cells of the worksheet item whose line "Worksheet: 'title'" equals the
// item text to the callback: the reader's result, or 0 when there is none.
INT4 mReadProjectWorksheetCells(const char* path, const char* item, EFCELLPROC callback,
                                _EFILEOPTIONS* options, INT4 sizingPass);
// The element name, or the file name (the title when none was stored), of the
// first record of the kind whose title occurs in the item text; "" when none. Kind
// 0 takes the kind the workspace is listing (graphs, or worksheets, which win).
std::string mGetProjectElementName(const char* path, const char* item, INT4 kind);
std::string mGetProjectItemFileName(const char* path, const char* item, INT4 kind);
