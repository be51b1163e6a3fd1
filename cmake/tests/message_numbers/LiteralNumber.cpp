// A report with its message number written as a literal: the message-number check
// must refuse this folder.
void Refused() { REPERR(24, 4); }
