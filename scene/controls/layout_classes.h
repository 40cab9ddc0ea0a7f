#pragma once
// Registers the layouts, the scroll box with its scroll bars, tracks and thumbs, and the tab
// control for the object stream readers and designers. Safe to call more than once.
void RegisterLayoutClasses();
