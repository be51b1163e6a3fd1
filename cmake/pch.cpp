// A library that only builds a precompiled header (cmake/Quorvex.cmake) needs one source
// of its own; it defines nothing.
