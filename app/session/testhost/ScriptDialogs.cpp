// Dialogs in the windowless Session host's scripts (see ScriptDialogs.h).
#include "session/testhost/ScriptDialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "dialogs/DialogPresets.h"
#include "doe/optimize/MROptScratch.h"
#include "dialogs/DialogRun.h"
#include "dialogs/DialogSettings.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/FileNameDialog.h"
#include "interp/DialogCommandFlag.h"
#include "session/SessionGenerated.h"
#include "session/testhost/ScriptDesign.h"

namespace scriptdialogs {
namespace {

constexpr char kDialogPrefix[] = "#!dialog";
constexpr char kDesignPrefix[] = "#!doe ";
constexpr char kFilePrefix[] = "#!file ";
constexpr INT4 kLineBuffer = 520;

TranscriptHost* g_host = nullptr;
bool g_dialogText = false;  // the pending command text is a dialog's

// The file dialog answered by the script's next line.
class ScriptFileName final : public FileNameDialog {
 public:
  INT4 getFileName(char* name, INT4, const char*, INT4) override {
    const std::string* next = g_host ? g_host->PeekLine() : nullptr;
    if (!next || next->rfind(kFilePrefix, 0) != 0) return 0;
    const std::string chosen = next->substr(sizeof kFilePrefix - 1);
    std::strncpy(name, chosen.c_str(), kFileDialogNameLength - 1);
    name[kFileDialogNameLength - 1] = 0;
    g_host->DropLine();
    return 1;
  }
};
ScriptFileName g_fileName;

// The File menu's Open and Save As dialogs take the script's file line the same
// way; without one they are cancelled, so that no dialog waits for a click.
class ScriptFileMenuDialogs final : public FileMenuDialogs {
 public:
  INT4 openFile(OpenFileRequest& request) override { return Take(request.path); }
  INT4 saveFile(SaveFileRequest& request) override { return Take(request.path); }

 private:
  static INT4 Take(std::string& path) {
    char name[kFileDialogNameLength] = {};
    if (!g_fileName.getFileName(name, 0, "", 0)) return 0;
    path = name;
    return 1;
  }
};
ScriptFileMenuDialogs g_fileMenu;

// Runs the dialog of one "#!dialog" line; its text is then pending.
void RunDialog(const std::string& spec) {
  char* end = nullptr;
  const long id = std::strtol(spec.c_str(), &end, 10);
  ClgBoxValues values;
  std::string why;
  if (end == spec.c_str() || !mClgParseBoxValues(end, values, why)) {
    std::cerr << "qvxsession: a dialog line is not ID BOX=VALUE...: " << spec << (why.empty() ? "" : " (" + why + ")") << "\n";
    return;
  }
  PresetDialogShow show(values);
  mSetDialogShow(&show);
  const INT4 queued = mLoadDialogDefinition(static_cast<INT2>(id));
  mSetDialogShow(nullptr);
  mSessionSetGeneratedTextPending(queued != 0);
  g_dialogText = queued != 0;
}

// A dialog's generated text first, line by line; then the script's dialog lines.
// Text other actions queue is left to the host as it always was.
bool NextLine(TranscriptHost& host, std::string& line) {
  for (;;) {
    if (g_dialogText && !mSessionGeneratedTextPending()) g_dialogText = false;
    if (g_dialogText) {
      char buffer[kLineBuffer];
      const INT4 n = mSessionNextGeneratedLine(kLineBuffer, buffer);
      if (n > 0) {
        line.assign(buffer, static_cast<size_t>(n));
        return true;
      }
      continue;
    }
    if (mClgIsFromDialog()) mMROptGeneratedTextEnded();  // as the Session window does
    mClgSetFromDialog(MFALSE);  // only a dialog's lines count as generated
    const std::string* next = host.PeekLine();
    if (next && next->rfind(kDesignPrefix, 0) == 0) {
      const std::string spec = next->substr(sizeof kDesignPrefix - 1);
      host.DropLine();
      g_dialogText = scriptdesign::Run(spec);
      mSessionSetGeneratedTextPending(g_dialogText);
      continue;
    }
    if (!next || next->rfind(kDialogPrefix, 0) != 0) return false;
    const std::string spec = next->substr(sizeof kDialogPrefix - 1);
    host.DropLine();
    RunDialog(spec);
  }
}

}  // namespace

void Install(TranscriptHost& host) {
  g_host = &host;
  host.SetLineSource(&NextLine);
  mSetFileNameDialog(&g_fileName);
  mSetFileMenuDialogs(&g_fileMenu);
}

void Uninstall(TranscriptHost& host) {
  host.SetLineSource(nullptr);
  if (!mClgSettingsFile().path.empty()) std::remove(mClgSettingsFile().path.c_str());  // the run's settings go with it
  mClgForgetSettingsFile();
  mSetFileNameDialog(nullptr);
  mSetFileMenuDialogs(nullptr);
  g_host = nullptr;
}

}  // namespace scriptdialogs
