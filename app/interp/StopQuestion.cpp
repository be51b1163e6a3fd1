// What RESTART and STOP ask before they end the session (see StopQuestion.h).
#include "interp/StopQuestion.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<StopQuestion> g_question;
}  // namespace

StopQuestion& mStopQuestion() { return g_question.get(); }
void mSetStopQuestion(StopQuestion* question) { g_question.install(question); }
