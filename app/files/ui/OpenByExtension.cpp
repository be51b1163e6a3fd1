// Opening a file by its kind (see OpenByExtension.h).
#include "files/ui/OpenByExtension.h"

#include <cstring>

#include "qvxservice.h"

namespace {

constinit ServiceSlot<OwnFileKinds> g_kinds;
constinit ServiceSlot<GeneratedCommandQueue> g_queue;

// Generated commands go to the slot that file openings use.
constexpr INT4 kOpenSlot = 2;

bool EndsWith(const std::string& name, const char* tail) {
  const size_t n = std::strlen(tail);
  return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
}

std::string Unquoted(const char* name) {
  std::string text(name ? name : "");
  if (!text.empty() && text.front() == '"') {
    const size_t close = text.find('"', 1);
    text = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return text;
}

std::string Compose(const char* pattern, const std::string& name) {
  std::string text(pattern);
  text.replace(text.find("%s"), 2, name);
  return text;
}

}  // namespace

INT4 OwnFileKinds::isWorksheet(const char* name) { return EndsWith(name ? name : "", ".QXW") ? 1 : 0; }
INT4 OwnFileKinds::isPortableWorksheet(const char* name) { return EndsWith(name ? name : "", ".QXT") ? 1 : 0; }

OwnFileKinds& mOwnFileKinds() { return g_kinds.get(); }
void mSetOwnFileKinds(OwnFileKinds* kinds) { g_kinds.install(kinds); }
GeneratedCommandQueue& mGeneratedCommandQueue() { return g_queue.get(); }
void mSetGeneratedCommandQueue(GeneratedCommandQueue* queue) { g_queue.install(queue); }

std::optional<std::string> mOpenByExtensionText(const char* name) {
  const std::string file = Unquoted(name);
  if (file.empty()) return std::nullopt;
  // The kind texts are looked for anywhere in the name, in this order.
  if (file.find(".QVX") != std::string::npos || file.find(".QXN") != std::string::npos)
    return Compose("EXEC '%s'\n", file);
  if (file.find(".QXG") != std::string::npos) return Compose("GVIEW '%s'\n", file);
  if (file.find(".MAC") != std::string::npos) return std::nullopt;  // the macro dialog's
  if (mOwnFileKinds().isWorksheet(file.c_str())) return Compose("RETR \"%s\"\n", file);
  if (mOwnFileKinds().isPortableWorksheet(file.c_str())) return Compose("RETR \"%s\";\nPORTABLE.\n", file);
  return std::nullopt;
}

INT4 mOpenFileByExtension(const char* name, INT4 /*dropped*/) {
  const std::string file = Unquoted(name);
  if (file.empty()) return 0;
  // A project is opened by the project layer, not built yet.
  if (mOwnFileKinds().isProject(file.c_str())) return 0;
  const std::optional<std::string> text = mOpenByExtensionText(file.c_str());
  if (!text) return 0;
  mGeneratedCommandQueue().queue(kOpenSlot, text->c_str());
  return 1;
}
