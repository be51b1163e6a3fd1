// The dialog engine's state records; RESTART keeps them (the window side of a session
// start forgets the cached dialog itself, when the program has its preference store).
#include "dialogs/DialogStateRecords.h"

#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogResetServices.h"
#include "dialogs/DialogRun.h"
#include "dialogs/DialogSettings.h"
#include "dialogs/DialogValidation.h"
#include "dialogs/DialogWarnings.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/GeneratorContext.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableFiles.h"
#include "dialogs/TableWindow.h"
#include "dialogs/TextBoxItems.h"

namespace {

// The cached dialog forgotten (its temporary file deleted) and every field as the
// program starts.
void ForgetCachedDialog() {
  mClgForgetCachedDialog();
  FreshRecord<ClgDialogCache, mClgDialogCache>();
}

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"CommandTextSlots", FreshRecord<CommandTextSlots, mCommandTextSlots>, nullptr},
    {"ClgDialogCache", ForgetCachedDialog, nullptr},
    {"ClgDialogRun", FreshRecord<ClgDialogRun, mClgDialogRun>, nullptr},
    {"ClgDefinitionFiles", FreshRecord<ClgDefinitionFiles, mClgDefinitionFiles>, nullptr},
    {"ClgSettingsFile", FreshRecord<ClgSettingsFile, mClgSettingsFile>, nullptr},
    {"ClgGeneration", FreshRecord<ClgGeneration, mClgGeneration>, nullptr},
    {"ClgScanner", FreshRecord<ClgScanner, mClgScanner>, nullptr},
    {"ClgContext", FreshRecord<ClgContext, mClgContext>, nullptr},
    {"ClgValidation", FreshRecord<ClgValidation, mClgValidation>, nullptr},
    {"ClgWarningState", FreshRecord<ClgWarningState, mClgWarningState>, nullptr},
    {"ClgDialogWindows", FreshRecord<ClgDialogWindows, mClgDialogWindows>, nullptr},
    {"ClgTableBook", FreshRecord<ClgTableBook, mClgTableBook>, nullptr},
    {"ClgTableFiles", FreshRecord<ClgTableFiles, mClgTableFiles>, nullptr},
    {"ClgTableWindows", FreshRecord<ClgTableWindows, mClgTableWindows>, nullptr},
};

}  // namespace

std::span<const StateRecord> mDialogStateRecords() { return kRecords; }
