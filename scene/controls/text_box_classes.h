#pragma once
// Registers the text and number boxes (and their heads-up variants) for the object stream
// readers and designers. Safe to call more than once.

void RegisterTextBoxClasses();
