#pragma once
// Registers the shapes, images and selections for the object stream readers and designers.
void RegisterShapeClasses();
