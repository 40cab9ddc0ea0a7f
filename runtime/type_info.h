#pragma once
// Run-time type information of persistent classes: one constant class description per class
// (name, parent, factory, published properties in declaration order, published methods).
//
// A class declares its description next to itself, in its .cpp:
//
//   const TClassInfo& TlxFont::StaticClass() {
//     static const TClassInfo info = DescribeClass<TlxFont, TPersistent>("TlxFont", {
//         Published<&TlxFont::Family, &TlxFont::SetFamily>("Family")
//             .StoredWhen<&TlxFont::IsFamilyStored>(),
//         Published<&TlxFont::Size,
//         &TlxFont::SetSize>("Size").StoredWhen<&TlxFont::IsSizeStored>(),
//         Published<&TlxFont::Style, &TlxFont::SetStyle>("Style").DefaultValue(lxFontRegular),
//     });
//     return info;
//   }
//
// The kind of each property follows from its getter's type: integers, float/double, bool,
// enumerations (with EnumTypeInfo), TSet, std::string, std::u16string, events, owned
// sub-objects (TPersistent pointers), collections (TCollection pointers) and component
// references (TComponent pointers).

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/events.h"
#include "runtime/text_compare.h"

class TObject;
class TPersistent;
class TComponent;
class TCollection;
class TCollectionItem;
struct TClassInfo;

enum TTypeKind {
  tkInteger,
  tkFloat,
  tkBoolean,
  tkEnumeration,
  tkSet,
  tkString,
  tkWString,
  tkClass,
  tkCollection,
  tkComponent,
  tkMethod,
};

// The value names of an enumeration (also used for the elements of a set), in order.
struct TEnumInfo {
  std::string_view TypeName;
  std::vector<std::string_view> Names;

  // Index of the name (ASCII case-insensitive), -1 when unknown.
  int IndexOf(std::string_view Name) const;
  std::string_view NameOf(int64_t Value) const;
};

// Each enumeration used as a property specialises this next to its declaration.
template <class E>
const TEnumInfo& EnumTypeInfo();

// A set of enumeration values, stored as a bit mask (bit N = ordinal N).
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Values) {
    for (E v : Values)
      Include(v);
  }
  static constexpr TSet FromMask(uint64_t Mask) {
    TSet s;
    s.Bits = Mask;
    return s;
  }
  constexpr bool Contains(E Value) const { return Bits & Bit(Value); }
  constexpr void Include(E Value) { Bits |= Bit(Value); }
  constexpr void Exclude(E Value) { Bits &= ~Bit(Value); }
  constexpr bool Empty() const { return Bits == 0; }
  constexpr uint64_t Mask() const { return Bits; }
  friend constexpr bool operator==(TSet, TSet) = default;

 private:
  static constexpr uint64_t Bit(E Value) { return uint64_t{1} << static_cast<int>(Value); }
  uint64_t Bits = 0;
};

// A published method of a class (an event handler of a form), bindable by name.
struct TMethodInfo {
  std::string_view Name;
  // Wraps the method bound to Target as a std::function of its signature.
  std::any (*MakeHandler)(TObject* Target) = nullptr;
};

// One published property.
struct TPropInfo {
  std::string_view Name;
  TTypeKind Kind = tkInteger;
  const TEnumInfo* Enum = nullptr;             // enumerations and sets
  const TClassInfo& (*PropClass)() = nullptr;  // class, collection and component kinds
  bool HasDefault = false;                     // ordinal kinds: not written when equal
  int64_t Default = 0;
  bool (*IsStoredFn)(const TPersistent&) = nullptr;  // nullptr: always stored

  // Accessors; only the pair of the property's kind is set. A missing setter means read-only.
  int64_t (*GetOrd)(const TPersistent&) = nullptr;  // integer, boolean, enumeration, set mask
  void (*SetOrd)(TPersistent&, int64_t) = nullptr;
  long double (*GetFloat)(const TPersistent&) = nullptr;
  void (*SetFloat)(TPersistent&, long double) = nullptr;
  std::string (*GetStr)(const TPersistent&) = nullptr;
  void (*SetStr)(TPersistent&, const std::string&) = nullptr;
  std::u16string (*GetWStr)(const TPersistent&) = nullptr;
  void (*SetWStr)(TPersistent&, const std::u16string&) = nullptr;
  // Class and collection kinds: the owned sub-object (assigning copies into it).
  // Component kind: the referenced component (assigning replaces the reference).
  TPersistent* (*GetObj)(const TPersistent&) = nullptr;
  void (*SetObj)(TPersistent&, TPersistent*) = nullptr;
  // Method kind: the bound method's name, and binding a published method of Target.
  std::string (*GetMethodName)(const TPersistent&) = nullptr;
  bool (*SetMethod)(TPersistent&, TObject* Target, const TMethodInfo&) = nullptr;
  bool (*ClearMethod)(TPersistent&) = nullptr;

  bool IsStored(const TPersistent& Instance) const { return !IsStoredFn || IsStoredFn(Instance); }
  bool IsOrdinal() const {
    return Kind == tkInteger || Kind == tkBoolean || Kind == tkEnumeration || Kind == tkSet;
  }
  bool IsReadOnly() const {
    return !SetOrd && !SetFloat && !SetStr && !SetWStr && !SetObj && !SetMethod;
  }

  // Fluent options used in class descriptions.
  // The published default of an ordinal property.
  template <class V>
  TPropInfo& DefaultValue(V Value) {
    HasDefault = true;
    Default = static_cast<int64_t>(Value);
    return *this;
  }
  // Stored only when the predicate (a const member function returning bool) holds.
  template <auto Predicate>
  TPropInfo& StoredWhen();
  // Never written (the class writes it through a defined property, or not at all).
  TPropInfo& NotStored() {
    IsStoredFn = [](const TPersistent&) { return false; };
    return *this;
  }
};

// The description of a class.
struct TClassInfo {
  std::string_view Name;
  const TClassInfo* Parent = nullptr;
  // The virtual constructor: Owner is the owning component for components and the
  // collection for collection items. nullptr for abstract classes.
  TPersistent* (*Create)(TPersistent* Owner) = nullptr;
  std::vector<TPropInfo> OwnProperties;
  std::vector<TMethodInfo> OwnMethods;

  TClassInfo(std::string_view Name, const TClassInfo* Parent, TPersistent* (*Create)(TPersistent*),
             std::vector<TPropInfo> Properties, std::vector<TMethodInfo> Methods);

  bool InheritsFrom(const TClassInfo& Other) const;
  // Published properties of this class and its ancestors, ancestors' first.
  const std::vector<const TPropInfo*>& Properties() const { return AllProperties; }
  // Property and method look-up by name, ASCII case-insensitive, including inherited ones.
  const TPropInfo* FindProperty(std::string_view PropName) const;
  const TMethodInfo* FindMethod(std::string_view MethodName) const;

 private:
  std::vector<const TPropInfo*> AllProperties;
};

namespace lx::detail {

void AssignPersistent(TPersistent& Dest, const TPersistent& Source);
// The owner handed to a virtual constructor, as the kind of owner the class takes.
TComponent* AsComponent(TPersistent* Owner);
TCollection* AsCollection(TPersistent* Owner);

template <auto Member>
struct MemberTraits;
template <class C, class R, R (C::*M)() const>
struct MemberTraits<M> {
  using Class = C;
  using Value = std::remove_cvref_t<R>;
};
template <class C, class R, R (C::*M)() const noexcept>
struct MemberTraits<M> {
  using Class = C;
  using Value = std::remove_cvref_t<R>;
};
template <class C, class A, void (C::*M)(A)>
struct MemberTraits<M> {
  using Class = C;
  using Value = std::remove_cvref_t<A>;
};

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {
  using Element = E;
};

template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<TEvent<void(A...)>> : std::true_type {
  using Handler = std::function<void(A...)>;
};

template <class C, class T>
TPersistent* CreateInstance(TPersistent* Owner) {
  if constexpr (std::is_abstract_v<T>) {
    return nullptr;
  } else if constexpr (std::is_constructible_v<T, TComponent*>) {
    return new T(AsComponent(Owner));
  } else if constexpr (std::is_constructible_v<T, TCollection*>) {
    return new T(AsCollection(Owner));
  } else if constexpr (std::is_default_constructible_v<T>) {
    (void)Owner;
    return new T();
  } else {
    return nullptr;
  }
}

// Fills the accessor pair for a getter/setter of value type V.
template <class C, class V, auto Getter, auto Setter>
void BindAccessors(TPropInfo& P) {
  constexpr bool writable = !std::is_same_v<decltype(Setter), std::nullptr_t>;
  if constexpr (std::is_same_v<V, bool>) {
    P.Kind = tkBoolean;
    P.GetOrd = [](const TPersistent& o) -> int64_t {
      return (static_cast<const C&>(o).*Getter)() ? 1 : 0;
    };
    if constexpr (writable)
      P.SetOrd = [](TPersistent& o, int64_t v) { (static_cast<C&>(o).*Setter)(v != 0); };
  } else if constexpr (std::is_enum_v<V>) {
    P.Kind = tkEnumeration;
    P.Enum = &EnumTypeInfo<V>();
    P.GetOrd = [](const TPersistent& o) -> int64_t {
      return static_cast<int64_t>((static_cast<const C&>(o).*Getter)());
    };
    if constexpr (writable)
      P.SetOrd = [](TPersistent& o, int64_t v) { (static_cast<C&>(o).*Setter)(static_cast<V>(v)); };
  } else if constexpr (std::is_integral_v<V>) {
    P.Kind = tkInteger;
    P.GetOrd = [](const TPersistent& o) -> int64_t {
      return static_cast<int64_t>((static_cast<const C&>(o).*Getter)());
    };
    if constexpr (writable)
      P.SetOrd = [](TPersistent& o, int64_t v) { (static_cast<C&>(o).*Setter)(static_cast<V>(v)); };
  } else if constexpr (std::is_floating_point_v<V>) {
    P.Kind = tkFloat;
    P.GetFloat = [](const TPersistent& o) -> long double {
      return (static_cast<const C&>(o).*Getter)();
    };
    if constexpr (writable)
      P.SetFloat = [](TPersistent& o, long double v) {
        (static_cast<C&>(o).*Setter)(static_cast<V>(v));
      };
  } else if constexpr (IsSet<V>::value) {
    P.Kind = tkSet;
    P.Enum = &EnumTypeInfo<typename IsSet<V>::Element>();
    P.GetOrd = [](const TPersistent& o) -> int64_t {
      return static_cast<int64_t>((static_cast<const C&>(o).*Getter)().Mask());
    };
    if constexpr (writable)
      P.SetOrd = [](TPersistent& o, int64_t v) {
        (static_cast<C&>(o).*Setter)(V::FromMask(static_cast<uint64_t>(v)));
      };
  } else if constexpr (std::is_same_v<V, std::string>) {
    P.Kind = tkString;
    P.GetStr = [](const TPersistent& o) -> std::string {
      return (static_cast<const C&>(o).*Getter)();
    };
    if constexpr (writable)
      P.SetStr = [](TPersistent& o, const std::string& v) { (static_cast<C&>(o).*Setter)(v); };
  } else if constexpr (std::is_same_v<V, std::u16string>) {
    P.Kind = tkWString;
    P.GetWStr = [](const TPersistent& o) -> std::u16string {
      return (static_cast<const C&>(o).*Getter)();
    };
    if constexpr (writable)
      P.SetWStr = [](TPersistent& o, const std::u16string& v) { (static_cast<C&>(o).*Setter)(v); };
  } else if constexpr (IsEvent<V>::value) {
    using Handler = typename IsEvent<V>::Handler;
    P.Kind = tkMethod;
    P.GetMethodName = [](const TPersistent& o) -> std::string {
      return (static_cast<const C&>(o).*Getter)().MethodName();
    };
    if constexpr (writable) {
      P.SetMethod = [](TPersistent& o, TObject* Target, const TMethodInfo& M) -> bool {
        std::any handler = M.MakeHandler(Target);
        const Handler* fn = std::any_cast<Handler>(&handler);
        if (!fn) return false;  // the method's signature does not fit the event
        (static_cast<C&>(o).*Setter)(V(*fn, std::string(M.Name)));
        return true;
      };
      P.ClearMethod = [](TPersistent& o) -> bool {
        (static_cast<C&>(o).*Setter)(V());
        return true;
      };
    }
  } else if constexpr (std::is_pointer_v<V>) {
    using Target = std::remove_cv_t<std::remove_pointer_t<V>>;
    static_assert(std::is_base_of_v<TPersistent, Target>, "object properties hold persistents");
    P.PropClass = &Target::StaticClass;
    P.GetObj = [](const TPersistent& o) -> TPersistent* {
      return const_cast<Target*>((static_cast<const C&>(o).*Getter)());
    };
    if constexpr (std::is_base_of_v<TComponent, Target>) {
      P.Kind = tkComponent;
      if constexpr (writable)
        P.SetObj = [](TPersistent& o, TPersistent* v) {
          (static_cast<C&>(o).*Setter)(dynamic_cast<Target*>(v));
        };
    } else {
      P.Kind = std::is_base_of_v<TCollection, Target> ? tkCollection : tkClass;
      // An owned sub-object is never replaced: assigning copies into it.
      P.SetObj = [](TPersistent& o, TPersistent* v) {
        if constexpr (writable) {
          if (auto* typed = dynamic_cast<Target*>(v)) (static_cast<C&>(o).*Setter)(typed);
        } else {
          if (v) AssignPersistent(*const_cast<Target*>((static_cast<const C&>(o).*Getter)()), *v);
        }
      };
    }
  } else {
    static_assert(sizeof(V) == 0, "unsupported published property type");
  }
}

}  // namespace lx::detail

// A published property read by Getter (a const member function) and written by Setter
// (a member function taking the value; omit it for read-only and owned sub-object properties).
template <auto Getter, auto Setter = nullptr>
TPropInfo Published(std::string_view Name) {
  using Traits = lx::detail::MemberTraits<Getter>;
  TPropInfo P;
  P.Name = Name;
  lx::detail::BindAccessors<typename Traits::Class, typename Traits::Value, Getter, Setter>(P);
  return P;
}

namespace lx::detail {
template <class C, class... A, void (C::*M)(A...)>
std::function<void(A...)> MakeHandlerImpl(TObject* Target,
                                          std::integral_constant<void (C::*)(A...), M>) {
  C* typed = dynamic_cast<C*>(Target);
  if (!typed) return {};
  return [typed](A... a) { (typed->*M)(std::forward<A>(a)...); };
}
template <auto Method>
std::any MakeMethodHandler(TObject* Target) {
  return MakeHandlerImpl(Target, std::integral_constant<decltype(Method), Method>{});
}
}  // namespace lx::detail

// A published method, bindable to events of the same signature by its name.
template <auto Method>
TMethodInfo PublishedMethod(std::string_view Name) {
  return {Name, [](TObject* Target) -> std::any {
            return lx::detail::MakeMethodHandler<Method>(Target);
          }};
}

template <auto Predicate>
TPropInfo& TPropInfo::StoredWhen() {
  using C = typename lx::detail::MemberTraits<Predicate>::Class;
  IsStoredFn = [](const TPersistent& o) { return (static_cast<const C&>(o).*Predicate)(); };
  return *this;
}

// Builds the description of class C derived from Base.
template <class C, class Base>
TClassInfo DescribeClass(std::string_view Name, std::vector<TPropInfo> Properties = {},
                         std::vector<TMethodInfo> Methods = {}) {
  return TClassInfo(Name, &Base::StaticClass(), &lx::detail::CreateInstance<C, C>,
                    std::move(Properties), std::move(Methods));
}
