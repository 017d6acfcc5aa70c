// Linked into the tests of the sanitizer build: allocations that font
// configuration keeps for the life of the process are not our leaks. Built
// into the programs so that no run of a test needs an environment variable.

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
