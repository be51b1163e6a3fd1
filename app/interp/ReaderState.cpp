// The reader's state (see ReaderState.h).
#include "interp/ReaderState.h"

// Keeps the process's single reader record, built on first use, and resets its journal and echo
// fields.
ReaderState& mReaderState() {
  static ReaderState reader;
  return reader;
}

void mRestartReaderState() {
  ReaderState& r = mReaderState();
  r.JournalUnit = 0;
  r.JournalThisLine = 1;
  r.EchoSwitch = 0;
  r.EchoToOutfile = 1;
  r.SuppressEchoOnce = 0;
}
