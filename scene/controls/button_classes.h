#pragma once
// Registers the control base, the window background, labels, buttons, the check box, panels
// and tool bars for the object stream readers and designers. Safe to call more than once.

void RegisterButtonClasses();
