// The storage of one invocation: its own objects, the compiled files' code and
// text stores, and their trips to and from the swap file (see MacroRun.h).
#include <algorithm>
#include <vector>

#include "compute/WorkArea.h"
#include "macro/MacroErrors.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroRun.h"
#include "macro/MacroSwapFile.h"

namespace {

constexpr INT4 kGhostMapWords = 500 + 500 + 50;  // columns, constants, matrices
constexpr INT4 kFileEntryWords = 7;

// Writes the file's stores to the swap file from its first record on.
bool WriteStores(MacroInvocation& run, MacroFile& file) {
  WorkArea& WORK = mWorkArea();
  std::vector<INT4> words(static_cast<size_t>(file.code.used));
  const INT4 base = mIntegerObjectBase(file.code.id);
  for (INT4 p = 1; p <= file.code.used; ++p) words[static_cast<size_t>(p) - 1] = WORK.Int(base + p);
  // The start record is kept before the two writes, because MKSTIF later reads from it: code words
  // first, then the text from where that read ended.
  file.swapRecord = run.nextSwapRecord;
  return MSWPUTI(words.data(), file.code.used, run.nextSwapRecord) &&
         MSWPUTC(file.text.Data(), file.text.used, run.nextSwapRecord);
}

}  // namespace

// Both sizes follow the work area up to a ceiling. With 100000 words the code store gets 12500 and
// the text store 20 * 2500 = 50000 characters; from 200000 words on they stay at 25000 and 51200.
void mMacroStoreSizes(INT4 workWords, INT4& codeWords, INT4& textChars) {
  codeWords = std::min(workWords / 8, 25000);
  textChars = std::min(51200, 20 * (codeWords / 5));
}

// Stops at the first object refused and leaves those already taken in `run`, where MCRELS finds
// them by their nonzero ids.
bool mTakeInvocationObjects(MacroInvocation& run, INT4 workWords) {
  mMacroStoreSizes(workWords, run.codeWords, run.textChars);
  const INT4 tableWords = run.codeWords / 5;
  run.fileEntries = tableWords / kFileEntryWords;
  if (!(run.ghostMaps = mTakeObject(kObjIntegers, kGhostMapWords))) return false;
  if (!(run.namePool = mTakeObject(kObjText, run.textChars / 10))) return false;
  if (!(run.fileTable = mTakeObject(kObjIntegers, tableWords))) return false;
  return (run.workTable = mTakeObject(kObjIntegers, run.codeWords / 10)) != 0;
}

// Gives the objects back in the reverse of the order they were taken. The tests use codeId and
// textId, since MCSWAPOUT zeroes code.id and text.id but keeps these two, so a file that is
// swapped out still has its numbers released.
void MCRELS(MacroInvocation& run) {
  for (auto file = run.files.rbegin(); file != run.files.rend(); ++file) {
    if (file->codeId > 0) MROBJ(kObjIntegers, file->codeId);
    if (file->textId > 0) MROBJ(kObjText, file->textId);
    file->codeId = file->textId = 0;
    file->code.id = file->text.id = 0;
  }
  for (INT4* id : {&run.workTable, &run.fileTable}) {
    if (*id > 0) MROBJ(kObjIntegers, *id);
    *id = 0;
  }
  if (run.namePool > 0) MROBJ(kObjText, run.namePool);
  if (run.ghostMaps > 0) MROBJ(kObjIntegers, run.ghostMaps);
  run.namePool = run.ghostMaps = 0;
}

// After compilation: the stores shrink to what they hold; with SWAP on they go to
// the swap file and leave memory. Then the work area and the text store are packed.
bool mStoreCompiledFile(MacroInvocation& run, INT4 index) {
  MacroFile& file = run.files[static_cast<size_t>(index)];
  mSetIntegerObjectSize(file.code.id, file.code.used);
  file.code.capacity = file.code.used;
  MOBJTRUNC(file.text.id, file.text.used);
  file.text.capacity = file.text.used;
  bool ok = true;
  if (mMacroProcessor().swapOn) {
    ok = WriteStores(run, file);
    MCSWAPOUT(run, index);
  }
  WRKPK0(mWorkArea());
  MTXTPACK();
  return ok;
}

// Writes nothing: it relies on the copy mStoreCompiledFile made, so a change to the stores after
// that would be lost here. A file already out, or one without a swap record, is left as it is.
void MCSWAPOUT(MacroInvocation& run, INT4 index) {
  MacroFile& file = run.files[static_cast<size_t>(index)];
  if (file.swappedOut || file.swapRecord < 1) return;
  mDropIntegerStorage(file.codeId);
  mDropTextStorage(file.textId);
  file.code.id = file.text.id = 0;
  file.swappedOut = true;
}

// Must succeed before any code word of the file is read, as the executor does on each call and
// return; a file still in memory costs only the test.
bool MKSTIF(MacroInvocation& run, INT4 index) {
  MacroFile& file = run.files[static_cast<size_t>(index)];
  if (!file.swappedOut) return true;
  INT4 granted = 0, start = 0;
  MOBJALLOC(kObjIntegers, file.code.used, granted, file.codeId, start);
  if (granted < file.code.used) {
    mMacroError(46, 6);
    return false;
  }
  std::vector<INT4> words(static_cast<size_t>(file.code.used));
  // A local copy moves through the file, so swapRecord still marks the start for the next trip.
  INT4 record = file.swapRecord;
  if (!MSWGETI(words.data(), file.code.used, record)) return false;
  WorkArea& WORK = mWorkArea();
  // `start` is the first word itself, hence the -1: with start 501, p = 1 fills word 501.
  for (INT4 p = 1; p <= file.code.used; ++p) WORK.SetInt(start - 1 + p, words[static_cast<size_t>(p) - 1]);
  mSetIntegerObjectSize(file.codeId, file.code.used);
  MOBJALLOC(kObjText, file.text.used, granted, file.textId, start);
  file.code.id = file.codeId;
  file.text.id = file.textId;
  file.swappedOut = false;
  if (granted < file.text.used) {
    mMacroError(46, 6);
    return false;
  }
  return MSWGETC(file.text.Data(), file.text.used, record);
}
