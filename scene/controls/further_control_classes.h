#pragma once
// Registers the radio button, progress bar, angle button and expander (with its button) for
// the object stream readers and designers. Safe to call more than once.

void RegisterFurtherControlClasses();
