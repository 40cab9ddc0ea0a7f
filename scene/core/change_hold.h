#pragma once
// Holding back owner-set change events while an object is copied as a whole, so that the
// copy is reported once at its end.

namespace lx::detail {

// Raises Depth for the guard's lifetime; a class fires its change event only at depth 0.
class TChangeHold {
 public:
  explicit TChangeHold(int& Depth) : Depth(Depth) { ++Depth; }
  ~TChangeHold() { --Depth; }
  TChangeHold(const TChangeHold&) = delete;
  TChangeHold& operator=(const TChangeHold&) = delete;

 private:
  int& Depth;
};

}  // namespace lx::detail
