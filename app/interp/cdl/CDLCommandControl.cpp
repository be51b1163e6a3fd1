// The definition-driven command control (see CDLCommandControl.h).
#define QVX_MODULE "CDLCommandControl"
#include "interp/cdl/CDLCommandControl.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "interp/CommandTables.h"
#include "interp/cdl/CDLCmndDef.h"
#include "interp/cdl/CDLFormat.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "interp/cdl/CDLStream.h"

namespace {

// Runs one definition-driven command by its word: the definition file is loaded on first use, the
// line is parsed through the shared definition collection, and the handler found for the word
// receives the parsed tree. Outputs are committed only when the handler returns 1. Handlers are
// kept in a vector sorted by word, so mInstallCDLHandlers has to have filled it before a command
// is run.
struct CDLHandlerEntry {
  std::array<char, 8> word;  // the four-letter word, then zero bytes
  CDLHandler handler;
};

std::vector<CDLHandlerEntry> g_handlers;  // sorted by word
bool g_loadPending = true;
std::string g_definitionFile;

// The program's own file: beside the program.
std::string ProgramDefinitionFile() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A result of MAX_PATH means the path was cut off. As after a failure, folder then stays empty
  // and the bare file name is opened relative to the current directory.
  std::string folder = n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
  const size_t slash = folder.find_last_of("\\/");
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  return folder + kCDLFileName;
}

// Reads the whole file in binary: a text-mode read would end at a byte 0x1A and
// fold 0D 0A, and a length or number may hold either.
void LoadDefinitions() {
  const std::string path = g_definitionFile.empty() ? ProgramDefinitionFile() : g_definitionFile;
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> bytes;
  if (file) bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  CDLStream in(std::move(bytes));
  // Without the mark, the failure would be known only to the ifstream and not to the reader of the
  // stream.
  if (!file) in.MarkBad();  // an unopenable file is a bad header
  mCDLCmndDef().mReadCommandDefinitions(in);
}

const CDLHandlerEntry* FindHandler(const char* word) {
  const auto at = std::lower_bound(g_handlers.begin(), g_handlers.end(), word,
                                   [](const CDLHandlerEntry& row, const char* key) {
                                     return mStrCompare(row.word.data(), key) < 0;
                                   });
  // lower_bound gives the first word not less than the key, which may be a different word, so
  // equality is tested separately.
  if (at == g_handlers.end() || mStrCompare(at->word.data(), word) != 0) return nullptr;
  return &*at;
}

}  // namespace

void mInstallCDLHandlers(std::span<const CommandTableRow> rows) {
  g_handlers.clear();
  for (const CommandTableRow& row : rows) {
    if (row.routines.run != Run::kDefinition) continue;
    CDLHandlerEntry entry{{}, row.routines.definition};
    // The entry starts as zeros and takes at most 4 letters, so the word stays zero-terminated for
    // mStrCompare.
    std::copy_n(row.word, std::min<size_t>(std::strlen(row.word), 4), entry.word.begin());
    g_handlers.push_back(entry);
  }
  std::sort(g_handlers.begin(), g_handlers.end(), [](const CDLHandlerEntry& a, const CDLHandlerEntry& b) {
    // The order has to be that of mStrCompare, which FindHandler's binary search relies on.
    return mStrCompare(a.word.data(), b.word.data()) < 0;
  });
}

void mSetCommandDefinitionFile(const char* path) { g_definitionFile = path ? path : ""; }

void mResetCommandDefinitions() {
  mCDLCmndDef().mFreeCommandDefinitions();
  g_loadPending = true;
}

INT4 mExecuteCDLCommand(const char* word) {
  CDLQVXCommand command;
  if (g_loadPending) {
    LoadDefinitions();
    g_loadPending = false;  // a file that did not load is not read again
  }
  MBOOL defined = 0;
  if (mCDLCmndDef().mMatchCommandDefinition(String(word), command, defined) == 1) {
    const CDLHandlerEntry* row = FindHandler(word);
    if (!row || !row->handler) {
      mAssert("MFALSE", QVX_MODULE, 134, MFALSE, 0);
    } else if (row->handler(command) == 1) {
      command.CommitOutputs();
    }
  }
  if (defined) command.Reset();
  return defined;
}

void mFExecuteCDLCommand(FSTRING word, const INT4& wordLength, const INT4& count, INT4& result) {
  // The smallest of the three limits wins: a count of 8 with a word length of 3 reads 3
  // characters. A zero or negative limit gives an empty word.
  const INT4 n = std::min({count, wordLength, 4});
  std::string text = word.ptText && n > 0 ? std::string(word.ptText, static_cast<size_t>(n)) : std::string();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  result = mExecuteCDLCommand(text.c_str()) == 1 ? 1 : 0;
}
