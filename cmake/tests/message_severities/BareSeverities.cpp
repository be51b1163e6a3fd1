// Reports whose severities are written as numbers, one on a line of its own: the
// message-number check must refuse this folder and name both.
void OneLine() { REPERR(msg::kImpossible, 4); }

void TwoLines(INT4 count) {
  REPERK(msg::kIllegalArgumentCount,
         2);
}
