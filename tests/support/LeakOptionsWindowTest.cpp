// Part of the window test binary only (its name ends in WindowTest.cpp): the system's
// OpenGL driver keeps memory until the process ends, so leak checking is off there even when
// the binary is run by hand. Every other test keeps it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
