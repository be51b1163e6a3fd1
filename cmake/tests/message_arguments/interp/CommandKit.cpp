// The kit and the interpreter read the record itself: the check lets them.
INT4 KitCount() { return mParsedCommand().ArgCount + GETNARG(); }
