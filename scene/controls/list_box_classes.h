#pragma once
// Registers the popup box and the list boxes with their items and selection for the object
// stream readers and designers. Safe to call more than once.

void RegisterListBoxClasses();
