#pragma once
// How a batch command ends on Ctrl-C (SIGINT), a request to terminate (SIGTERM) or a closed
// terminal (SIGHUP): the temporary files it has made are removed first (temporary_files.h),
// then it ends with the usual status, 128 + the signal's number.

// Call first thing, before any thread starts: the signals are blocked in this thread and so
// in every thread started after it, and one thread of its own waits for them. The cleanup
// then runs as ordinary code, never inside a signal handler, and can take the lock under
// which temporaries are made. A signal ignored when the program starts (as nohup and
// background jobs arrange) stays ignored.
void RemoveTemporariesOnSignals();
