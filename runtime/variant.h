#pragma once
// TVariant: a small tagged value for bound values and generic property access.

#include <cstdint>
#include <string>
#include <variant>

class TVariant {
 public:
  using Storage = std::variant<std::monostate, bool, int64_t, double, std::string>;

  TVariant() = default;
  TVariant(bool V) : Value(V) {}
  TVariant(int V) : Value(int64_t{V}) {}
  TVariant(int64_t V) : Value(V) {}
  TVariant(double V) : Value(V) {}
  TVariant(float V) : Value(double{V}) {}
  TVariant(std::string V) : Value(std::move(V)) {}
  TVariant(const char* V) : Value(std::string(V)) {}

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(Value); }
  bool IsBool() const { return std::holds_alternative<bool>(Value); }
  bool IsInteger() const { return std::holds_alternative<int64_t>(Value); }
  bool IsFloat() const { return std::holds_alternative<double>(Value); }
  bool IsString() const { return std::holds_alternative<std::string>(Value); }

  // Conversions; raise EConvertError where the value has no such form ("abc" as a number).
  bool AsBool() const;
  int64_t AsInteger() const;
  double AsFloat() const;
  // Numbers in locale-independent text: "4", "0.5", booleans as "True"/"False".
  std::string AsString() const;

  const Storage& Raw() const { return Value; }
  friend bool operator==(const TVariant&, const TVariant&) = default;

 private:
  Storage Value;
};
