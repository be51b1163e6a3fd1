// The generated session commands of the file flows (see GeneratedFileCommands.h).
#include "files/ui/GeneratedFileCommands.h"

#include <windows.h>

#include "files/ui/FileMenuDialogs.h"
#include "files/ui/OpenByExtension.h"
#include "interp/InterpreterAccess.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Builds the text of Retrieve, Save and New commands and queues it in one generated-command slot
// instead of touching files. The text functions quote the path and add the subcommands, and yield
// nothing when the path cannot be quoted. Queue turns that nothing into a message box and a 0
// result, and otherwise applies the input-width rule where its caller asks for it.
constexpr INT4 kCommandSlot = 0;
constexpr INT4 kDefaultInputWidth = 160;
// The text of string number 10091: a name no command line can carry.
constexpr char kInvalidName[] = "* ERROR * Invalid file name.";

std::optional<std::string> Quoted(const std::string& path, const char* head, const char* tail) {
  // The tail supplies all punctuation: a semicolon leads on to a subcommand and a period ends the
  // command.
  const std::optional<std::string> name = mQuotedFileName(path, '"');
  if (!name) return std::nullopt;
  return std::string(head) + "  " + *name + tail;
}

// Queues the command in slot 0; a name that cannot be quoted is refused with a box.
INT4 Queue(const std::optional<std::string>& command, bool widthRule) {
  if (!command) {
    mMessageBox(kInvalidName, mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  // Worksheet Retrieve and Save ask for the width rule; the project commands and New are queued as
  // they are.
  mGeneratedCommandQueue().queue(kCommandSlot, (widthRule ? mWithinInputWidth(*command, GETINLL()) : *command).c_str());
  return 1;
}

}  // namespace

std::optional<std::string> mQuotedFileName(const std::string& name, char quote) {
  std::string text(1, quote);
  for (const char c : name) {
    // The cast matters: where char is signed, characters above 127 would be negative and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    text += c;
    // Doubling keeps an inner quote from ending the name: a"b becomes "a""b".
    if (c == quote) text += c;
  }
  return text + quote;
}

std::optional<std::string> mRetrieveWorksheetText(const std::string& path, INT4 portable) {
  return Quoted(path, "Retrieve", portable ? ";\n   Portable.\n" : ".\n");
}

std::optional<std::string> mRetrieveProjectText(const std::string& path) {
  return Quoted(path, "Retrieve", ";\n   Project.\n");
}

std::optional<std::string> mSaveWorksheetText(const std::string& path, INT4 type) {
  // Every form ends with a semicolon and a line break, because Replace always follows as the last
  // subcommand.
  const char* form = type == 7 ? ";\n   Portable;\n" : type == 9 ? ";\n   Double;\n" : type == 8 ? ";\n   Single;\n" : ";\n";
  const std::optional<std::string> command = Quoted(path, "Save", form);
  return command ? std::optional<std::string>(*command + "   Replace.\n") : std::nullopt;
}

std::optional<std::string> mSaveProjectText(const std::string& path, INT4 replace) {
  return Quoted(path, "Save", replace ? ";\n   Project;\n   Replace.\n" : ";\n   Project.\n");
}

std::string mWithinInputWidth(const std::string& command, INT4 inputWidth) {
  const long width = inputWidth < 1 ? kDefaultInputWidth : inputWidth;
  // The length counts the whole text with its line breaks, so it is at least that of the longest
  // line.
  const long length = static_cast<long>(command.size());
  if (length <= width) return command;
  // A command of 200 characters under a width of 160 is queued between "IW 200" and "IW 160". The
  // command must end with a line break, as those built here do, or the second IW would join its
  // last line.
  return "IW " + std::to_string(length) + "\n" + command + "IW " + std::to_string(width) + "\n";
}

INT4 mEchoRetrieveWorksheet(const char* path, INT4 portable) {
  return Queue(mRetrieveWorksheetText(path ? path : "", portable), true);
}
INT4 mEchoRetrieveProject(const char* path) { return Queue(mRetrieveProjectText(path ? path : ""), false); }
INT4 mEchoNewWorksheet() { return Queue(std::string("New.\n"), false); }
INT4 mEchoSaveWorksheet(const char* path, INT4 type) { return Queue(mSaveWorksheetText(path ? path : "", type), true); }
INT4 mEchoSaveProject(const char* path, INT4 replace) {
  return Queue(mSaveProjectText(path ? path : "", replace), false);
}

std::optional<std::string> mSaveWorksheetCommandText(const std::string& path, INT4 fileTypeCode) {
  // These are file type codes, not the types of mSaveWorksheetText: 7 means Lotus here but
  // portable there, so the two must not be mixed.
  const char* form = fileTypeCode == 2   ? ";\n   Double;\n"
                     : fileTypeCode == 3 ? ";\n   Single;\n"
                     : fileTypeCode == 4 ? ";\n   Portable;\n"
                     : fileTypeCode == 7 ? ";\n   Lotus;\n"
                                         : ";\n";
  const std::optional<std::string> command = mQuotedFileName(path, '"');
  return command ? std::optional<std::string>("Save  " + *command + form + "   Replace.\n") : std::nullopt;
}

INT4 mQueueSaveWorksheetCommand(const char* path) {
  return Queue(mSaveWorksheetCommandText(path ? path : "", mGetCurrentWorksheetFileType()), true);
}

INT4 mEchoNew() {
  switch (mFileMenuDialogs().newFile()) {
    case kNewWorksheet: return Queue(std::string("New.\n"), false);
    case kNewProject: return Queue(std::string("New;\nProject.\n"), false);
    default: return 0;
  }
}
