// Graph brushing's calls into the program's upper layers (see BrushingHostCalls.h).
#include "shell/BrushingHostCalls.h"

#include "dataedit/DataEditorBrushing.h"
#include "dialogs/DialogValidation.h"
#include "dialogs/GeneratorContext.h"
#include "dialogs/TextBoxItems.h"
#include "shell/Help.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"

namespace {

// The filter of the field: ID columns (one or more existing columns, numeric, text
// or date/time, of any lengths) or the one column the indicator is stored in (an
// existing column or a new name).
ClgTextFilter FilterFor(BrushColumnText how) {
  ClgTextFilter f;
  f.u4Flags = 1u << 1;
  f.bColumns = true;
  f.bText = true;
  f.bMissing = true;
  f.bUnequalLengths = true;
  f.bDuplicates = how == BrushColumnText::kIdList;
  f.i2MinItems = 1;
  if (how == BrushColumnText::kIdList) {
    f.i2MaxItems = -1;
    f.bMustExist = true;
    f.pszName = "ID variables";
  } else {
    f.i2MaxItems = 1;
    f.bMustExist = false;
    f.pszName = "Column";
  }
  return f;
}

// The worksheet's names and numbers in use for the reading: the open dialog's own
// when a dialog of the engine is running, else a snapshot taken for this reading.
class ReadingContext {
 public:
  ReadingContext() : own_(!mClgContext().open) {
    if (own_) mClgBeginContext(-1);
  }
  ~ReadingContext() {
    if (own_) mClgFreeContext();
  }
  ReadingContext(const ReadingContext&) = delete;
  ReadingContext& operator=(const ReadingContext&) = delete;

 private:
  bool own_;
};

}  // namespace

INT4 ProgramBrushingHost::readColumns(const std::string& text, BrushColumnText how, std::vector<INT4>& columns,
                                      std::string& newName, INT4& start, INT4& length) {
  columns.clear();
  newName.clear();
  const ReadingContext context;
  std::string scanned = text;
  INT4 count = 0;
  const INT4 code = mClgParseTextReport(FilterFor(how), scanned, count, start, length);
  if (code) return code;
  for (const ClgItem& item : mClgItemTable()) {
    if (item.kind != KIND_COLUMN) continue;
    if (item.number != kNewName) {
      columns.push_back(item.number);
      continue;
    }
    columns.push_back(0);
    newName = text.substr(item.start, item.length);
    if (item.cls == CLASS_QUOTEDNAME && newName.size() >= 2) newName = newName.substr(1, newName.size() - 2);
  }
  return 0;
}

INT4 ProgramBrushingHost::findUnusedColumn(INT4& column) {
  const ReadingContext context;
  return mClgFindFreeVariables(1, 3, column);
}

BrushIndicatorSettings ProgramBrushingHost::indicatorSettings() {
  BrushIndicatorSettings s;
  s.on = mGetIndicatorVarOn();
  s.column = mGetIndicatorVarColumn();
  s.rowCount = mGetIndicatorRowCount();
  s.autoUpdate = mGetIndicatorAutoUpdate();
  s.codeReversed = mGetIndicatorCodeReversed();
  s.commands = mBrushBlockText(mGetIndicatorCommandText());
  return s;
}

void ProgramBrushingHost::setIndicatorSettings(const BrushIndicatorSettings& s) {
  mSetIndicatorVarOn(s.on);
  mSetIndicatorVarColumn(s.column.c_str());
  mSetIndicatorRowCount(s.rowCount);
  mSetIndicatorAutoUpdate(s.autoUpdate);
  mSetIndicatorCodeReversed(s.codeReversed);
  if (s.commands != mBrushBlockText(mGetIndicatorCommandText()))
    mSetIndicatorCommandText(mBrushCommandBlock(s.commands));
}

void ProgramBrushingHost::submitCommands(const std::string& text) {
  if (text.empty()) return;
  mQueueGeneratedCommand(0, text.back() == '\n' ? text.c_str() : (text + "\n").c_str());
}

void ProgramBrushingHost::openHelp(INT4 topic) {
  const INT4 command = static_cast<INT4>(kHelpContext);
  mWHelp(&command, &topic, mGetHelpFileName());
}

void mInstallBrushingHost() {
  static ProgramBrushingHost host;
  mSetBrushingHost(&host);
}
