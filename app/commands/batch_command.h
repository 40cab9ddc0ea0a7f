#pragma once
// The command-line batch mode: icons from a picture without opening a window.

// Runs the command in Arguments (argv[1..]); returns the process exit code. Errors are
// reported as one line on standard error.
int RunBatchCommand(int ArgumentCount, const char* const* Arguments);
