// Output calls that measure their own text, the kit's body written again: the
// message-number check must refuse each of the four measured calls below, and
// pass the two that put a count the command worked out (a part of the text).
void Refused(const std::string& name, const char* note) {
  const char kText[] = "Illegal alternative";
  OUTERROR(static_cast<INT4>(sizeof kText - 1), kText);
  OUTTEXT(static_cast<INT4>(name.size()),
          name.data());
  OUTTEXT(static_cast<INT4>(std::strlen(note)), note);
  OUTTEXT(10, "* ERROR * ");
}

void Passed(const char* label, INT4 shown) {
  OUTTEXT(shown, label);
  OUTTEXT(kLabelWidth, label);
}
