// Opening a file by its kind (see OpenByExtension.h).
#include "files/ui/OpenByExtension.h"

#include <cstring>

#include "files/store/DataFileLibrary.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/GeneratedFileCommands.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/WorksheetFileFlows.h"
#include "interp/RunTimeErrors.h"
#include "qvxservice.h"

namespace {

constinit ServiceSlot<OwnFileKinds> g_kinds;
constinit ServiceSlot<GeneratedCommandQueue> g_queue;

// Generated commands go to the slot that file openings use.
constexpr INT4 kOpenSlot = 2;

// The name's final extension with its period ("" without one): a period inside a
// folder name is no extension.
std::string FinalExtension(const std::string& name) {
  const size_t period = name.rfind('.');
  if (period == std::string::npos || name.find_first_of("\\/", period) != std::string::npos) return "";
  return name.substr(period);
}

std::string Unquoted(const char* name) {
  std::string text(name ? name : "");
  if (!text.empty() && text.front() == '"') {
    const size_t close = text.find('"', 1);
    text = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return text;
}

// The pattern with the name quoted in place of its quoted "%s"; nothing when the
// name cannot be quoted.
std::optional<std::string> Compose(const char* pattern, const std::string& name) {
  std::string text(pattern);
  const size_t at = text.find("%s");
  const std::optional<std::string> quoted = mQuotedFileName(name, text[at - 1]);
  if (!quoted) return std::nullopt;
  text.replace(at - 1, 4, *quoted);
  return text;
}

}  // namespace

INT4 OwnFileKinds::isProject(const char* name) { return name && IsQuorvexWPJ(name) != 0 ? 1 : 0; }
INT4 OwnFileKinds::isWorksheet(const char* name) { return name && IsQuorvexWks(name) != 0 ? 1 : 0; }
INT4 OwnFileKinds::isPortableWorksheet(const char* name) { return name && IsQuorvexPortableWks(name) != 0 ? 1 : 0; }

OwnFileKinds& mOwnFileKinds() { return g_kinds.get(); }
void mSetOwnFileKinds(OwnFileKinds* kinds) { g_kinds.install(kinds); }
GeneratedCommandQueue& mGeneratedCommandQueue() { return g_queue.get(); }
void mSetGeneratedCommandQueue(GeneratedCommandQueue* queue) { g_queue.install(queue); }

std::optional<std::string> mOpenByExtensionText(const char* name) {
  const std::string file = Unquoted(name);
  if (file.empty()) return std::nullopt;
  // The kind is the final extension's: ".QVX" inside a folder name or before
  // another extension says nothing of the file.
  const std::string extension = FinalExtension(file);
  if (extension == ".QVX" || extension == ".QXN") return Compose("EXEC '%s'\n", file);
  if (extension == ".QXG") return Compose("GVIEW '%s'\n", file);
  if (extension == ".MAC") return std::nullopt;  // the macro dialog's
  if (mOwnFileKinds().isWorksheet(file.c_str())) return Compose("RETR \"%s\"\n", file);
  if (mOwnFileKinds().isPortableWorksheet(file.c_str())) return Compose("RETR \"%s\";\nPORTABLE.\n", file);
  return std::nullopt;
}

INT4 mOpenFileByExtension(const char* name, INT4 dropped) {
  mClearRunTimeErrors();
  const std::string file = Unquoted(name);
  if (file.empty()) return 0;
  if (mOwnFileKinds().isProject(file.c_str())) {
    mOpenProjectFile(file.c_str(), dropped);
    return 1;
  }
  if (FinalExtension(file) == ".MAC") {
    mSubmitMacroDialog(file.c_str());
    return 1;
  }
  if (const std::optional<std::string> text = mOpenByExtensionText(file.c_str())) {
    mGeneratedCommandQueue().queue(kOpenSlot, text->c_str());
    return 1;
  }
  return mImportDataFile(file.c_str());
}

INT4 mSubmitMacroDialog(const char* name) {
  constexpr size_t kCommandRoom = 512;
  std::string command = std::string("%") + (name ? name : "");
  if (mFileMenuDialogs().submitMacro(command) != 1) return 0;
  if (command.size() > kCommandRoom) command.resize(kCommandRoom);
  // The edit's lines end in CR LF; generated text ends its lines in LF.
  std::string text;
  for (char c : command)
    if (c != '\r') text += c;
  if (text.empty() || text.back() != '\n') text += '\n';
  mGeneratedCommandQueue().queue(kOpenSlot, text.c_str());
  return 1;
}
