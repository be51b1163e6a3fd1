// The reader's state (see ReaderState.h).
#include "interp/ReaderState.h"

namespace {
ReaderState g_reader;
}  // namespace

ReaderState& mReaderState() { return g_reader; }

void mRestartReaderState() {
  ReaderState& r = g_reader;
  r.JournalUnit = 0;
  r.JournalThisLine = 1;
  r.EchoSwitch = 0;
  r.EchoToOutfile = 1;
  r.SuppressEchoOnce = 0;
}
