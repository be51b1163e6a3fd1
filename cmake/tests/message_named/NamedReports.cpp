// Reports with named messages and severities, a severity chosen at the call, and a
// count (not a severity) written as a number: the message-number check passes this
// folder.
void Named(bool severe) {
  REPERR(msg::kImpossible, sev::kSevere);
  REPERK(msg::kIllegalArgumentCount,
         severe ? sev::kSevere : sev::kNote);
  mKernelReports().message(msg::kValueOutOfBounds, sev::kNote);
  Resize(column(1), 4);
}
