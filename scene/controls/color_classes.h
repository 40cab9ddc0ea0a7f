#pragma once
// Registers the colour box, colour quad, hue strip and gradient editor for the object stream
// readers and designers. Safe to call more than once.

void RegisterColorClasses();
