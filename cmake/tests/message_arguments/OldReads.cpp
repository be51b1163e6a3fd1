// A command that reads its arguments and its error count in the older spellings:
// the message-number check must refuse each read in Refused, and pass those in
// Passed, which go through the command kit or only name a field of another record.
void Refused(ParsedCommand& pc) {
  const INT4 n = GETNARG();
  const INT4 first = GETAVAL(1), kind = GETAKIND(1);
  if (GETIERR() > 0) return;
  const INT4 c = ArgNumber(2);
  if (pc.ArgKind[0] != VT_COL) return;
  for (INT4 i = 1; i <= pc.ArgCount; ++i) Use(mParsedCommand().ArgRef[i - 1]);
  pc.ArgGroup[0] = 0;
  if (mErrorState().IERROR > 0) return;
}

void Passed(const Options& o) {
  const INT4 n = mArgCount();
  if (mArgKind(1) != VT_COL || mErrorCount() > 0) return;
  for (INT4 i = 1; i <= n; ++i) Use(mArgRef(i), mArgGroup(i));
  mErrorState().IERROR = 0;
  Use(o.ArgCounted, mArgNumberOf(2));
}
