#pragma once
// Registers every class of the scene library up to the controls (scene objects included) and
// offers the default style.
void RegisterControlClasses();
