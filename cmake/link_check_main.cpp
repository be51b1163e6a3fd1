// The program of a subsystem's link check: it is only linked, never run.
int main() { return 0; }
