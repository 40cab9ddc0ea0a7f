#pragma once
// The icon studio's window, started from the command line.

// Opens the main window (with Picture as its first picture when given) and runs until it is
// closed; returns the process exit code. Without a display it says so and returns 1.
int RunStudio(const char* Picture);
// Registers every class the studio's window layout and styles are made of.
void RegisterStudioClasses();
