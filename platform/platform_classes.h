#pragma once
// Registers the platform's streamable component classes (forms, timers, dialogs, menus).
void RegisterPlatformClasses();
