#pragma once
// Registers every class of the scene objects layer: shapes, images and selections,
// animations and effects.
void RegisterObjectClasses();
