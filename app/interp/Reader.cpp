// The command reader (see Reader.h).
#include "interp/Reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/LineScan.h"
#include "compute/CharacterServices.h"
#include "compute/WindowServices.h"
#include "compute/SessionInteraction.h"
#include "interp/FileErrors.h"
#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"
#include "interp/Cancel.h"
#include "interp/InterpreterShell.h"
#include "interp/CommandLookup.h"
#include "interp/FreeGrammar.h"
#include "interp/GrammarSupport.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/PlainNumbers.h"
#include "interp/ParsedCommand.h"
#include "interp/StrictGrammar.h"
#include "interp/MacroSession.h"
#include "interp/SessionOutput.h"
#include "interp/SessionServices.h"
#include "qvxmessages.h"
#include "worksheet/CurrentWorksheet.h"
#include "interp/AnswerRoutines.h"

namespace {

constexpr INT4 kFileLineLength = 512;       // characters read from a file line
constexpr INT4 kLongFileLineLength = 2048;  // with LongLines on
constexpr INT4 kKeyboardLineLength = 512;   // the Session window's input line
constexpr INT4 kJournalLineLength = 2050;   // longest journal record
constexpr INT4 kEchoPieces = 100;           // pieces an echoed line is cut into at most
constexpr INT4 kForcedEchoUnit = -10000;    // the keyboard unit while ECHOFORCE echoes

OutputLine& Out() { return mOutputLine(); }

bool FromKeyboard() { return Out().InputUnit == Out().KeyboardUnit; }
bool FromMacro() { return Out().InputUnit == mMacroSessionState().inputUnit && !FromKeyboard(); }
bool InDataModes(INT4 mode) { return mode >= 8 && mode <= 13; }

void Assert(const char* module, const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>(module), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

void BlankLine(char* line, INT4 length) { std::memset(line, ' ', static_cast<size_t>(length)); }

// The last non-blank column (from 1) of the first n characters; 0 when all blank.
INT4 LastNonBlank(const char* text, INT4 n) { return linescan::LengthWithoutTrailingBlanks(text, n); }

// Free-format data lines (READ's and SET's values, typed or from a file) are read to
// the input width only. Text past it is ignored; an item that runs across the width
// is dropped with it, so that no cut number is ever stored, and the user is told
// with the note the tabular reader gives for ignored data (at most kCutNotesMost
// times a command; ReaderState::cutNotes counts them).
constexpr INT4 kCutNotesMost = 5;
constexpr INT4 kCutLineShown = 40;  // characters of the line shown with the note

bool IsFreeFormatData(INT4 mode) { return mode == 10 || mode == 11; }
bool IsItemSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

// True when the line holds text past the width (before a "#"); the line is blank
// past its first `filled` characters. InputEnd is moved
// back before an item that the width cuts, and before the separators ahead of it.
bool CutAtInputWidth(ParsedCommand& pc, INT4 width, INT4 filled) {
  const char* line = pc.InputLine.data();
  bool past = false;
  for (INT4 c = width + 1; c <= filled && !past; ++c) {
    if (line[c - 1] == '#') break;
    past = line[c - 1] != ' ' && line[c - 1] != '\t';
  }
  if (!past) return false;
  if (!IsItemSeparator(line[width - 1]) && !IsItemSeparator(line[width])) {
    INT4 end = width;
    while (end > 0 && !IsItemSeparator(line[end - 1])) --end;
    while (end > 0 && IsItemSeparator(line[end - 1])) --end;
    pc.InputEnd = end;
  }
  return true;
}

// A command, continuation or subcommand line with text past the input width is not
// run cut: the line is refused with an error, its ending (";", "&") taken from
// its whole text so that the lines that belong to it are recognised. A refused
// command line is not parsed and its command does not run; a refused subcommand
// line counts as a subcommand in error (ReaderState::lineRefused, lastLineTooLong).
bool IsCommandLine(INT4 mode) { return mode >= 0 && mode <= 4; }

// The last significant column of the whole line (before a "#", within `filled`)
// when it lies past the width; 0 when the line fits.
INT4 EndPastWidth(const char* line, INT4 width, INT4 filled) {
  INT4 end = linescan::FirstOf(line, std::max(filled, 0), '#');
  for (;;) {  // without the trailing blanks and tabs
    end = LastNonBlank(line, end);
    if (end == 0 || line[end - 1] != '\t') break;
    --end;
  }
  return end > width ? end : 0;
}

void RefuseLongLine() {
  static constexpr char kText[] = "Command line too long - break the line into multiple lines.";
  mPutError(kText);
  if (mParsedCommand().ReadMode == 0) mParsedCommand().CommandState = -1;
}

void NoteTextPastWidth() {
  if (mReaderState().cutNotes >= kCutNotesMost) return;
  ++mReaderState().cutNotes;
  mPutForcedLine("* NOTE  * Extra data on line ignored:");
  const ParsedCommand& pc = mParsedCommand();
  mPutText(std::string_view(pc.InputLine.data(), static_cast<size_t>(std::clamp(pc.InputEnd, 0, kCutLineShown))));
  OUTFLUSH();
  mPutForcedLine("...");
}

// What a new line's parse starts from: no arguments, no command word.
void ClearParsedLine(ParsedCommand& pc) {
  pc.ArgCount = 0;
  pc.CommandWord.fill(' ');
  pc.CommandState = 0;
  pc.TokenKind = 0;
  pc.EqualsCount = 0;
}

// The Session window's prompt texts by prompt kind 1 to 4.
const char* PromptText(INT4 kind) {
  switch (kind) {
    case 1: return "QVX > ";
    case 2: return "CONT> ";
    case 3: return "SUBC> ";
    case 4: return "DATA> ";
    default: return kind >= 6 && kind <= 10 ? "QVX > " : "";
  }
}

void WriteSessionText(const std::string& text) {
  const INT4 n = static_cast<INT4>(text.size());
  const INT4 noLineEnd = 0;
  if (n > 0) mSessionWriteText(FSTRING{const_cast<char*>(text.c_str()), n}, n, noLineEnd);
}

// --------------------------------------------------------------- line sources

// End of the input of a file or macro: the line is blank; the keyboard of a session
// that is not interactive ends the session's input.
void EndOfSource(char* line, INT4 length) {
  BlankLine(line, length);
  if (FromKeyboard()) {
    if (Out().Interactive) return;
    mReaderState().EndOfInput = 2;
    REPERR(msg::kUnexpectedControlLine, sev::kSevere);
    return;
  }
  mReaderState().EndOfInput = 1;
}

// A line of the exec file open on the input unit, blank past its text. false at its
// end or on failure (then reported). The buffer is blank from column `blankFrom` on
// already (the caller knows it of a line it read itself), so only the columns
// before that are blanked; by default all are.
bool ReadFileLine(char* line, INT4 length, INT4 blankFrom = kInputLineLength) {
  ReaderState& reader = mReaderState();
  const INT4 capacity = std::min(length, reader.LongLines ? kLongFileLineLength : kFileLineLength);
  // One character more than is kept, where the buffer has room, tells a longer line.
  const INT4 probe = std::min(length, capacity + 1);
  INT4 n = 0;
  const INT4 status = mUnitReadLine(Out().InputUnit, line, probe, n);
  if (status > 0) {
    BlankLine(line, length);
    FILERR(status, 1);
    reader.EndOfInput = 1;
    return false;
  }
  if (status < 0 || (n > 0 && line[0] == 26)) {  // the end, or a Ctrl-Z line
    EndOfSource(line, length);
    return false;
  }
  reader.LineCut = n > capacity ? 1 : 0;
  // The unit wrote at most one character past the count: the carriage return it took off.
  const INT4 written = std::min(n + 1, probe);
  n = std::min(n, capacity);
  std::fill(line + n, line + std::max(written, std::min(blankFrom, length)), ' ');
  reader.lineFilled = n;
  return true;
}

// The notes the reader adds to History (and the journal) before a keyboard command
// line: the worksheet now current, and the data window's change note.
void KeyboardLineNotes() {
  if (mWorksheetChangedSincePrint()) {
    char heading[108];
    const INT4 n = sizeof heading;
    mFGetWorksheetHeading(FSTRING{heading, n}, n);
    mMarkWorksheetPrinted();
    mInterpreterShell().appendHistoryNote(heading, LastNonBlank(heading, n));
  }
  if (mFTakeWorksheetEdited()) {
    char note[53];
    const INT4 n = sizeof note;
    mFGetDataWindowNote(FSTRING{note, n}, n);
    if (mReaderState().JournalThisLine) {
      if (mReaderState().JournalUnit != 0) mUnitWriteLine(mReaderState().JournalUnit, note, n);
      mInterpreterShell().appendHistory(note, n);
    }
    if (Out().OutputUnit != Out().TerminalUnit) mUnitWriteLine(Out().OutputUnit, note, n);
  }
}

// Writes the line to the journal and History; a journal that cannot be written is
// turned off with its messages.
void JournalLine(const char* line, INT4 width) {
  const INT4 last = std::min(LastNonBlank(line, width), kJournalLineLength);
  if (mReaderState().JournalUnit == 0) {
    mInterpreterShell().appendHistory(line, last);
    return;
  }
  if (mUnitWriteLine(mReaderState().JournalUnit, line, last) == 0) {
    mInterpreterShell().appendHistory(line, last);
    return;
  }
  mPutText("*  ERROR  * ");
  mPutForcedLine(" Cannot write to Journal file. ");
  mPutForcedLine(" File may be read-only or disk may be full. ");
  OUTFLUSH();
  mUnitClose(mReaderState().JournalUnit);
  mReaderState().JournalUnit = 0;
  mPutForcedLine("*  NOTE  * Journal turned off.");
}

// ---------------------------------------------------------------------- echo

// Whether the line is a NOTE line read from a file in read mode 0 with echo off:
// it is echoed without a prompt from the text after "NOTE ".
bool IsNoteLine() {
  const ParsedCommand& pc = mParsedCommand();
  return pc.ReadMode == 0 && !FromKeyboard() && !mReaderState().EchoSwitch &&
         std::memcmp(pc.CommandWord.data(), "NOTE", 4) == 0;
}

bool IsCommandWord(const char* word) { return std::memcmp(mParsedCommand().CommandWord.data(), word, 4) == 0; }

// The prompt an echoed piece starts with: in a macro "%" (a blank on later pieces
// and in read mode 13), then the prompt of the read mode.
std::string EchoPrompt(INT4 piece) {
  const INT4 mode = mParsedCommand().ReadMode;
  const bool later = piece > 1 || mode == 13;
  const char* macroMark = mMacroSessionState().level == -99 ? "" : later ? " " : "%";
  const char* prompt = "DATA> ";
  if (mode == 22) prompt = "";
  else if (later) prompt = "    > ";
  else if (mode == 0) prompt = "QVX > ";
  else if (mode == 2) prompt = "SUBC> ";
  else if (mode == 1 || mode == 3 || mode == 4) prompt = "CONT> ";
  else if (mode == 20) {
    Assert("FREEREAD", "175700");
    prompt = "";
  }
  return std::string(macroMark) + prompt;
}

// Sends one echoed piece by the echo rules; the line is then cleared.
void SendEchoPiece(bool noteLine) {
  OutputLine& o = Out();
  if (o.KeyboardUnit == kForcedEchoUnit) {
    OUTFLUSH();
  } else if (o.BriefLevel >= 1) {
    const bool fromFile = !FromKeyboard();
    const INT4 keep = 0;
    const INT4 one = 1;
    if (noteLine) {
      OUTLINE();
    } else if (fromFile && mReaderState().EchoSwitch) {
      if (mReaderState().EchoToOutfile) OUTLINE();
      else if (o.AlsoTerminal) OUTLINEU(o.TerminalUnit, one, one);
    } else if (SETMODE(2)) {
      const INT4 allowed = mReaderState().SessionEchoAllowed;
      mReaderState().SessionEchoAllowed = 0;
      OUTLINE();
      mReaderState().SessionEchoAllowed = allowed;
    } else if (!fromFile) {
      if (!o.Interactive && (o.OutputUnit == o.TerminalUnit || o.AlsoTerminal)) OUTLINEU(o.TerminalUnit, keep, one);
      if (o.OutputUnit != o.TerminalUnit && mReaderState().EchoToOutfile) OUTLINEU(o.OutputUnit, keep, one);
    }
  }
  CLEARLINE();
}

// The line just read, which continues: kept without its continuation mark.
void KeepContinuedLine() {
  const ParsedCommand& pc = mParsedCommand();
  const INT4 end = pc.InputEnd;
  const char* line = pc.InputLine.data();
  const INT4 mark = end >= 1 && line[end - 1] == '&' ? 1 : 2;
  mKeepContinuedLine(end - mark);
}

}  // namespace

bool mLastLineRefused() { return mReaderState().lastLineTooLong; }

// ---------------------------------------------------------------------- RDCMDLN

void mKeepContinuedLine(INT4 length) {
  ParsedCommand& pc = mParsedCommand();
  pc.ContinuedText.append(pc.InputLine.data(), static_cast<size_t>(std::clamp<INT4>(length, 0, kInputLineLength)));
  pc.ContinuedText.push_back(' ');
}

void RDCMDLN(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  mReaderState().plainLineEnd = kInputLineLength;
  mReaderState().commandLineFilled = kInputLineLength;
  pc.ContinuedText.clear();
  if (pc.ReadMode != 3) {
    ClearParsedLine(pc);
    if (pc.ReadMode == 0) {
      pc.FileNameLength = 0;
      pc.FileName.fill(' ');
    }
    if (!InDataModes(pc.ReadMode)) pc.FileNameGiven = 0;
  }
  INT4 lineNumber = 1;
  INT4 position = 1;
  INT4 wordEnd = 0;
  bool parseOnly = pc.ReadMode == 3;
  for (;;) {
    if (!parseOnly) {
      if (pc.ReadMode == 0) {
        pc.ParseStyle = 1;
        pc.ArgumentMode = 1;
      }
      RDCMD(position, lineNumber, wordEnd, WORK);
      mReaderState().SuppressEchoOnce = 0;
      if (mReaderState().EndOfInput > 0) return;
      if (mReaderState().TerminalEcho == 1) {
        OutputLine& o = Out();
        const INT4 unit = o.OutputUnit;
        const MBOOL interactive = o.Interactive;
        o.OutputUnit = o.TerminalUnit;
        o.Interactive = 2;
        ECHOCMDLN();
        o.OutputUnit = unit;
        o.Interactive = interactive;
      }
      const INT4 mode = pc.ReadMode;
      if (mode == 11) pc.InputContinues = 0;
      if (mode == 1 || mode == 2 || mode == 4 || mode == 11 || pc.ArgumentMode == 2 ||
          (pc.CommandState > 0 && InDataModes(mode)) || mode == 13 || mode == 20)
        return;
    }
    parseOnly = false;
    if (mReaderState().lineRefused && pc.ReadMode == 0) {
      // A refused command line: its continuation lines are read, nothing is parsed.
      if (!pc.InputContinues) return;
      KeepContinuedLine();
      ++lineNumber;
      continue;
    }
    if (pc.ParseStyle == 1) {
      PARSELINE(position, lineNumber, wordEnd, WORK, WORK);
    } else if (pc.ParseStyle == 2) {
      STRICTLINE(WORK, WORK);
    } else {
      Assert("FREEREAD", "017900");
      return;
    }
    if (!pc.InputContinues) return;
    if (FromKeyboard() && Out().Interactive && pc.TokenKind < 0) return;
    if (IsCommandWord("DELE")) return;
    KeepContinuedLine();
    ++lineNumber;
  }
}

// ---------------------------------------------------------- plain data lines

bool mReadPlainDataLine(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  ReaderState& reader = mReaderState();
  // Only where the reader would do no more with the line than parse it: a free-format
  // data line of a file, echoed nowhere, with "." as the decimal point.
  const bool silent = (!reader.EchoSwitch && !reader.EchoToOutfile) || reader.DataNoEcho || reader.SuppressEchoOnce;
  if (pc.ReadMode != 10 || FromKeyboard() || FromMacro() || reader.LineHeld || reader.EndOfInput != 0 ||
      reader.TerminalEcho == 1 || !silent || mGetInputDecimal() != '.')
    return false;
  ClearParsedLine(pc);
  reader.ReadingInput = 1;
  // Past the last plain line read here the input line is blank already.
  const bool read = ReadFileLine(pc.InputLine.data(), kInputLineLength, reader.plainLineEnd);
  reader.plainLineEnd = read ? reader.lineFilled : kInputLineLength;
  reader.ReadingInput = 0;
  reader.SuppressEchoOnce = 0;
  if (!read) return true;  // the end of the file (or its failure, reported)
  reader.JournalThisLine = 1;
  const char* line = pc.InputLine.data();
  const INT4 n = reader.lineFilled;
  std::array<double, ArgLimit> values;
  INT4 count = 0;
  if (n > std::clamp(pc.InputWidth, 1, kInputLineLength) || !mScanPlainNumbers(line, n, values, count) ||
      count == 0) {
    reader.LineHeld = 1;  // any other line: the reader takes it as read, by all its rules
    RDCMDLN(WORK);
    return true;
  }
  pc.InputEnd = LastNonBlank(line, n);
  pc.InputContinues = 0;
  reader.SessionEchoAllowed = 1;
  for (INT4 i = 0; i < count; ++i) grammar::AppendArgument(1, values[static_cast<size_t>(i)], 0);
  pc.TokenKind = 1;
  pc.TokenValue = values[static_cast<size_t>(count - 1)];
  return true;
}

// ------------------------------------------------------------------------ RDCMD

void RDCMD(INT4& position, const INT4& lineNumber, INT4& wordEnd, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  const INT4 promptMode = lineNumber > 1 ? 1 : pc.ReadMode;
  bool readLine = !mReaderState().LineHeld;
  for (;;) {
    INT4 filled = kInputLineLength;  // a held line may have been changed since it was read
    if (readLine) {
      for (;;) {
        if (mReaderState().EndOfInput == 2) return;
        mReaderState().EndOfInput = 0;
        mReaderState().ReadingInput = 1;
        SHOWPROMPT(promptMode);
        GETINLN(pc.InputLine.data(), kInputLineLength, pc.InputWidth, 0, WORK);
        filled = std::min(mReaderState().lineFilled, kInputLineLength);
        mReaderState().ReadingInput = 0;
        if (mReaderState().EndOfInput == 0) break;
        if (!(Out().Interactive && FromKeyboard() && pc.ReadMode == 0)) return;
      }
    }
    readLine = true;
    mReaderState().commandLineFilled = filled;
    const char* line = pc.InputLine.data();
    const INT4 width = std::clamp(pc.InputWidth, 1, kInputLineLength);
    if (pc.ReadMode == 20) {
      const INT4 last = std::min(LastNonBlank(line, width), kFileLineLength);
      const INT4 status = mUnitWriteLine(ReaderState::StoreUnit, line, last);
      if (status != 0) {
        FILERR(status, 2);
        return;
      }
    }
    // The significant part: up to a "#", without trailing blanks.
    INT4 scanEnd = width;
    const INT4 scanned = std::min(width, filled);
    if (const INT4 mark = linescan::FirstOf(line, scanned, '#'); mark < scanned) scanEnd = mark;
    pc.InputEnd = LastNonBlank(line, std::min(scanEnd, filled));
    if (pc.ReadMode == 0) mReaderState().cutNotes = 0;
    const INT4 pastWidth = IsCommandLine(pc.ReadMode) && scanEnd == width ? EndPastWidth(line, width, filled) : 0;
    if (pastWidth > 0) pc.InputEnd = pastWidth;
    if (lineNumber == 1 || pastWidth > 0) mReaderState().lineRefused = pastWidth > 0;
    mReaderState().lastLineTooLong = pastWidth > 0;
    const bool cut = IsFreeFormatData(pc.ReadMode) && scanEnd == width && CutAtInputWidth(pc, width, filled);
    INT4 first = 1;
    while (first <= pc.InputEnd && line[first - 1] == ' ') ++first;
    wordEnd = 0;
    for (INT4 c = first; c <= pc.InputEnd; ++c)
      if (line[c - 1] == ' ') {
        wordEnd = c;
        break;
      }
    mReaderState().LineHeld = 0;
    if (pc.InputEnd == 0) {
      ECHOCMDLN();
      if (pc.ReadMode == 20) return;
      continue;  // an empty line: read the next one
    }
    const char last = line[pc.InputEnd - 1];
    pc.InputContinues = last == '&' || (last == '+' && pc.InputEnd >= 2 && line[pc.InputEnd - 2] == '+') ? 1 : 0;
    position = first;
    if (pc.ReadMode == 1 || pc.ReadMode == 4 || lineNumber > 1) {
      position = 1;
      ECHOCMDLN();
      if (pastWidth > 0) RefuseLongLine();
      return;
    }
    const unsigned char c = static_cast<unsigned char>(line[first - 1]);
    if (c == '%') {
      std::memcpy(pc.CommandWord.data(), "MC  ", 4);
      position = first + 1;
    } else if (c == '?' || c == 191) {
      std::memcpy(pc.CommandWord.data(), "HELP", 4);
      position = first + 1;
    } else if (std::isalpha(c)) {
      INT4 n = 0;
      while (n < 4 && first + n <= pc.InputEnd && std::isalpha(static_cast<unsigned char>(line[first + n - 1]))) {
        pc.CommandWord[static_cast<size_t>(n)] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[first + n - 1])));
        ++n;
      }
      position = first + n;
    } else {
      pc.CommandWord.fill(' ');
      ECHOCMDLN();
      if (cut) NoteTextPastWidth();
      if (pastWidth > 0) RefuseLongLine();
      return;
    }
    if (pc.ReadMode == 0) pc.MainCommandWord = pc.CommandWord;
    if (pc.ReadMode >= 2 && pc.ReadMode <= 4) {
      ECHOCMDLN();
      if (pastWidth > 0) RefuseLongLine();
      return;
    }
    LOOKUPCMD();
    ECHOCMDLN();
    if (cut) NoteTextPastWidth();
    if (pastWidth > 0) RefuseLongLine();
    return;
  }
}

// ------------------------------------------------------------------- SHOWPROMPT

void SHOWPROMPT(const INT4& mode) {
  if (FromKeyboard()) mFRefreshDataWindow(0);
  if (mode == -1) {
    mReaderState().PromptKind = 0;
    return;
  }
  if (!(Out().Interactive && FromKeyboard())) return;
  const INT4 screenPage = -2;
  OUTPAGE(screenPage);
  INT4 mapped = mode;
  if (mapped == 4) mapped = 1;
  else if (mapped == 20) mapped = 4;
  else if (mapped >= 10) mapped = 3;
  mReaderState().PromptKind = mapped + 1;
  if (!mFKeyboardInputAllowed()) return;
  const bool macroPrompts = mMacroPromptsShown();
  const std::string text = PromptText(mReaderState().PromptKind);
  if (!text.empty()) WriteSessionText(macroPrompts ? "%" + text : text);
  if (mReaderState().PromptKind == 1) {
    const INT4 newest = 1;
    mSessionMarkCommandLine(newest);
  }
  if (macroPrompts) mReaderState().PromptKind += 100;
  mSessionMarkPromptLine();
}

// ---------------------------------------------------------------------- GETINLN

void GETINLN(char* line, const INT4& length, const INT4& width, const INT4& count, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  const INT4 mode = pc.ReadMode;
  const INT4 columns = std::clamp(width, 1, length);
  mReaderState().plainLineEnd = kInputLineLength;
  mReaderState().lineFilled = length;
  mReaderState().LineCut = 0;
  if (mReaderState().QueuedLine.flag && FromKeyboard() && mode == 0) {
    TAKEQUEUEDLINE(line, length);
  } else if (!FromKeyboard() && !FromMacro()) {
    if (!ReadFileLine(line, length)) return;
  } else if (FromMacro()) {
    const INT4 result = mMacroNextLine(line, length, columns, WORK);
    if (result == 1) {
      EndOfSource(line, length);
      return;
    }
    if (result <= -2) {
      BlankLine(line, length);
      mReaderState().EndOfInput = 1;
      return;
    }
  } else {
    // The line is kept to the Session window's input line; the longer buffer tells
    // whether text was typed past it.
    char typed[kInputLineLength];
    const INT4 capacity = kInputLineLength;
    BlankLine(typed, capacity);
    mSessionGetLine(FSTRING{typed, capacity}, capacity);
    mReaderState().LineCut = LastNonBlank(typed, capacity) > kKeyboardLineLength ? 1 : 0;
    const INT4 n = std::min(length, kKeyboardLineLength);
    std::memcpy(line, typed, static_cast<size_t>(n));
    std::fill(line + n, line + length, ' ');
    if (mode == 0) KeyboardLineNotes();
  }
  if (FromKeyboard() && mode == 0) CLEARCANCEL();
  if (mode < 8 || mode > 12) DETAB(line, columns);
  if ((mode == 8 || mode == 9) && count >= 1 && count <= 3 && !mFStringToUpperTrim(line, columns))
    std::fill(line + count, line + length, ' ');
  if (mode != 12 && mode != 13 && mReaderState().JournalThisLine && FromKeyboard()) JournalLine(line, columns);
  if (mode == 8 || mode == 9) ECHOCMDLN();
  mReaderState().JournalThisLine = 1;
}

void DETAB(char* line, const INT4& width) {
  for (INT4 i = linescan::FirstOf(line, std::max(width, 0), '\t'); i < width; ++i)
    if (line[i] == '\t') line[i] = ' ';
}

// --------------------------------------------------------------------- echoing

void ECHOCMDLN() {
  ParsedCommand& pc = mParsedCommand();
  OutputLine& o = Out();
  mReaderState().SessionEchoAllowed = mFKeyboardInputAllowed() ? 1 : 0;
  const bool noteLine = IsNoteLine();
  if (noteLine) mReaderState().SessionEchoAllowed = 1;
  const INT4 mode = pc.ReadMode;
  const bool fromFile = !FromKeyboard();
  const bool silent = (!mReaderState().EchoSwitch && !noteLine && !mReaderState().EchoToOutfile) ||
                      (mode >= 8 && mode <= 11 && mReaderState().DataNoEcho && fromFile) ||
                      (mode >= 8 && mode <= 11 && pc.CommandState > 0 &&
                       !mFStringToUpperTrim(pc.InputLine.data(), pc.InputWidth)) ||
                      mode == 12 || mode == 13 || mReaderState().SuppressEchoOnce || IsCommandWord("NEWP") ||
                      IsCommandWord("NOEC");
  if (silent) {
    mReaderState().SessionEchoAllowed = 1;
    return;
  }
  if (fromFile || o.OutputUnit != o.TerminalUnit || !o.Interactive) OUTPAGE(mode == 0 ? 5 : 2);

  // The text: from the start column to the last non-blank column.
  const char* text = pc.InputLine.data();
  INT4 width = std::clamp(pc.InputWidth, 1, kInputLineLength);
  INT4 start = 1;
  if (noteLine) {
    while (start <= width && text[start - 1] == ' ') ++start;
    start += 5;
  }
  INT4 end = std::max(start, LastNonBlank(text, width));
  if (mode == 22) {
    text = mAnswerLine();
    width = mAnswerLineLength();
    start = 1;
    end = std::max<INT4>(1, LastNonBlank(text, width));
  }
  const INT4 pieceLength = std::max(1, o.OutputWidth - 6);
  INT4 piece = 1;
  for (INT4 from = start; from <= end && piece <= kEchoPieces; from += pieceLength, ++piece) {
    if (!noteLine) {
      const std::string prompt = EchoPrompt(piece);
      mPutText(prompt);
    }
    const INT4 n = std::min(pieceLength, end - from + 1);
    if (from <= width) OUTTEXT(std::min(n, width - from + 1), text + from - 1);
    SendEchoPiece(noteLine);
  }
  mReaderState().SessionEchoAllowed = 1;
}

void ECHOFORCE() {
  OutputLine& o = Out();
  if (!o.Interactive) return;
  const MBOOL alsoTerminal = o.AlsoTerminal;
  const INT4 echo = mReaderState().EchoSwitch;
  const INT4 toOutfile = mReaderState().EchoToOutfile;
  const INT4 keyboard = o.KeyboardUnit;
  o.AlsoTerminal = MTRUE;
  mReaderState().EchoSwitch = 1;
  mReaderState().EchoToOutfile = 1;
  o.KeyboardUnit = kForcedEchoUnit;
  ECHOCMDLN();
  o.AlsoTerminal = alsoTerminal;
  mReaderState().EchoSwitch = echo;
  mReaderState().EchoToOutfile = toOutfile;
  o.KeyboardUnit = keyboard;
}

void MOREPROMPTTEXT() {
  const INT4 journal = mReaderState().JournalThisLine;
  mReaderState().JournalThisLine = 0;
  char prompt[] = "Continue? ";
  const INT4 length = 10;
  const INT4 noLineEnd = 0;
  mSessionWriteText(FSTRING{prompt, length}, length, noLineEnd);
  mReaderState().JournalThisLine = journal;
}

// ------------------------------------------------------------------ queued line

void QUEUELINE(const char* path, const INT4& length) {
  auto& queued = mReaderState().QueuedLine;
  const INT4 n = std::clamp(length, 0, kFileNameLength);
  queued.text.fill(' ');
  std::memcpy(queued.text.data(), path, static_cast<size_t>(n));
  queued.length = n;
  queued.flag = 1;
}

void TAKEQUEUEDLINE(char* line, const INT4& width) {
  auto& queued = mReaderState().QueuedLine;
  if (!queued.flag) {
    Assert("MCONTROL", "611800");
    return;
  }
  queued.flag = 0;
  BlankLine(line, width);
  if (width < 1) return;
  line[0] = '%';
  const INT4 n = std::min(queued.length, width - 1);
  std::memcpy(line + 1, queued.text.data(), static_cast<size_t>(n));
}

// --------------------------------------------------------------------- journal

void JOURNALCMD(WorkArea& WORK) {
  if (mErrorState().IERROR != 0) return;
  if (mReaderState().JournalUnit != 0) {
    mPutText("* WARNING * ");
    mPutForcedLine("A journal file is already open.");
    OUTSKIP(10);
    mPutForcedLine("* Use the NOJOURNAL command first.");
    return;
  }
  // A text argument, typed in quotes or held by a stored constant, names the file.
  INT4 given = 0;
  GETFNARG(given, WORK);
  if (Failed()) return;
  INT4 unit = 0;
  OPNFIL(kFileJournal, 2, unit);
}

void NOJOURNALCMD() {
  const ParsedCommand& pc = mParsedCommand();
  if (pc.ArgCount > 0 || pc.FileNameLength > 0) REPERR(msg::kUnnecessaryArguments, sev::kNote);
  INT4 unit = mReaderState().JournalUnit;
  OPNFIL(kFileJournal, -2, unit);
  mReaderState().JournalUnit = 0;
}
