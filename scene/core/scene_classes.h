#pragma once
// Start-up registration of the scene library's core classes, so that object streams can
// create them by name. Safe to call more than once.

void RegisterCoreSceneClasses();
