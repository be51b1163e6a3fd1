// The block compression exports: compress or expand a block held in memory into a
// new block on the language heap, which the caller releases with mvtDeAlloc.
#include <cstdlib>

#include "compress_int.h"

using qvxbase::ALMemory;

INT4 mCompress(const void* input, size_t inputLength, void** output, size_t* outputLength,
               INT4 level) {
  // Nowhere to put the result: refused before anything is done.
  if (!output || !outputLength) return AL_ILLEGAL_PARAMETER;
  ALMemory in("Raw Data", input, inputLength);
  ALMemory out("Compressed Data");
  qvxbase::CompressEngine engine(static_cast<UINT2>(level & 0xFFFF));
  INT4 result = engine.Compress(in, out);
  if (result != 0) return result;
  *output = out.ReleaseBlock(outputLength);
  return 1;
}

INT4 mUncompress(const void* input, size_t inputLength, void** output, size_t* outputLength,
                 INT4 level) {
  if (!output || !outputLength) return AL_ILLEGAL_PARAMETER;
  ALMemory in("Compressed Data", input, inputLength);
  ALMemory out("Uncompressed Data");
  qvxbase::ExpandEngine engine(static_cast<UINT2>(level & 0xFFFF));
  INT4 result = engine.Expand(in, out, inputLength);
  if (result != 0) return result;
  *output = out.ReleaseBlock(outputLength);
  return 1;
}

void mvtDeAlloc(void* block) { free(block); }
