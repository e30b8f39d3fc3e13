// Built into every program of the sanitized build, so that any report ends the process with an
// error however it was started (by ctest, by a test that starts the program, by hand). The
// abort makes a report visible even to a caller that only asks whether the process crashed.
// Settings in ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override these.

// No strict_string_checks: libxkbcommon-x11 strndup()s key names that are not NUL-terminated,
// which is allowed, and the strict check reports it as an overflow on every start under X.
extern "C" const char* __asan_default_options() {
    return "halt_on_error=1:abort_on_error=1:detect_leaks=1:"
           "check_initialization_order=1:detect_stack_use_after_return=1";
}

extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:abort_on_error=1:print_stacktrace=1";
}

// Leaks of the system libraries that the program cannot free; the file names each one.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" TESSARO_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
