// The worksheet model's questions to the user (see WorksheetQuestions.h).
#include "worksheet/WorksheetQuestions.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<WorksheetQuestions> g_questions;
}  // namespace

WorksheetQuestions& mWorksheetQuestions() { return g_questions.get(); }
void mSetWorksheetQuestions(WorksheetQuestions* questions) { g_questions.install(questions); }
