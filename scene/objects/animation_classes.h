#pragma once
// Start-up registration of the animation classes, so that object streams can create them by
// name; the designers list them under "Animations". Safe to call more than once.

void RegisterAnimationClasses();
