#pragma once
// Start-up registration of the bitmap effects, so that object streams can create them by name.
// Safe to call more than once.

void RegisterEffectClasses();
