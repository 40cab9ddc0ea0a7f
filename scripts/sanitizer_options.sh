# How the sanitizers report, for the tests and the fuzz targets of the sanitizer build alike
# (sourced by scripts/test.sh and scripts/fuzz.sh).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
