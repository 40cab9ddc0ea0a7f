#pragma once
// Turns GDK scroll events into wheel deltas of 120 per notch, positive away from the user.
//
// A wheel notch is 120 whether it arrives as a discrete step or as a smooth delta of 1.0.
// Smooth deltas from a touchpad are scaled proportionally (a delta of 0.25 is 30) rather than
// held back until a whole notch has built up: the scene scrolls by delta / 5 pixels, so a
// proportional delta follows the fingers instead of jumping in notch-sized steps. The part of
// a delta below one unit is carried into the next event, so that slow scrolling still moves.

class TScrollAccumulator {
 public:
  // A discrete step (a wheel click): Up is away from the user.
  int Step(bool Up);
  // A smooth delta in notches, positive towards the user (as GDK reports it); returns the
  // wheel delta to report now, 0 when it is still below one unit.
  int Smooth(double DeltaY);
  // The gesture ended (fingers lifted) or the pointer left: forget the carried remainder.
  void Reset() { Remainder = 0; }

 private:
  double Remainder = 0;
};
