// The command kit's own file: the one place outside the output line where a text
// is measured for OUTTEXT, so the check passes it.
void mPutText(std::string_view text) { OUTTEXT(static_cast<INT4>(text.size()), text.data()); }
