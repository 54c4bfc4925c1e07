#pragma once
// Run-time class information: class names, is-a queries and published properties read and set
// by name. The skin engine relies on this surface only; it knows no control type.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winui {

class TObject;

enum class TTypeKind { tkInteger, tkEnumeration, tkString, tkClass, tkSet };

struct TPropInfo {
  std::string Name;
  TTypeKind Kind = TTypeKind::tkInteger;
  // Value names of an enumeration (ordinal = position) or of a set's members (bit = position).
  std::vector<std::string> ValueNames;
  std::function<std::int64_t(const TObject*)> GetOrd;
  std::function<void(TObject*, std::int64_t)> SetOrd;  // empty: read-only
  std::function<std::string(const TObject*)> GetStr;
  std::function<void(TObject*, const std::string&)> SetStr;
  std::function<TObject*(const TObject*)> GetObj;
};

// One argument of a published method: an integer, an enumeration or a set, given as text the
// way SetPropValue takes a property's value.
struct TArgInfo {
  TTypeKind Kind = TTypeKind::tkInteger;
  std::vector<std::string> ValueNames;
};

// A published method: callers that know no type run it by name ("MouseDown").
struct TMethodInfo {
  std::string Name;
  std::vector<TArgInfo> Args;
  std::function<void(TObject*, const std::vector<std::int64_t>&)> Call;
};

class TClassInfo {
 public:
  TClassInfo(std::string name, const TClassInfo* parent)
      : name_(std::move(name)), parent_(parent) {}
  const std::string& Name() const { return name_; }
  const TClassInfo* Parent() const { return parent_; }
  // This class or an ancestor has the name (letter case ignored).
  bool InheritsFrom(std::string_view className) const;
  // The property of this class or its nearest ancestor (letter case ignored), or null.
  const TPropInfo* FindProperty(std::string_view propName) const;
  // The method of this class or its nearest ancestor (letter case ignored), or null.
  const TMethodInfo* FindMethod(std::string_view methodName) const;

  // Registration helpers, used once per class.
  template <class T>
  void Int(const char* name, int (T::*get)() const, void (T::*set)(int) = nullptr) {
    TPropInfo p = MakeProp(name, TTypeKind::tkInteger);
    p.GetOrd = [get](const TObject* o) {
      return static_cast<std::int64_t>((static_cast<const T*>(o)->*get)());
    };
    if (set)
      p.SetOrd = [set](TObject* o, std::int64_t v) {
        (static_cast<T*>(o)->*set)(static_cast<int>(v));
      };
    props_.push_back(std::move(p));
  }
  template <class T>
  void Bool(const char* name, bool (T::*get)() const, void (T::*set)(bool) = nullptr) {
    TPropInfo p = MakeProp(name, TTypeKind::tkEnumeration);
    p.ValueNames = {"False", "True"};
    p.GetOrd = [get](const TObject* o) {
      return static_cast<std::int64_t>((static_cast<const T*>(o)->*get)());
    };
    if (set) p.SetOrd = [set](TObject* o, std::int64_t v) { (static_cast<T*>(o)->*set)(v != 0); };
    props_.push_back(std::move(p));
  }
  template <class T, class E>
  void Enum(const char* name, std::initializer_list<const char*> names, E (T::*get)() const,
            void (T::*set)(E) = nullptr) {
    TPropInfo p = MakeProp(name, TTypeKind::tkEnumeration);
    for (const char* n : names) p.ValueNames.emplace_back(n);
    p.GetOrd = [get](const TObject* o) {
      return static_cast<std::int64_t>((static_cast<const T*>(o)->*get)());
    };
    if (set)
      p.SetOrd = [set](TObject* o, std::int64_t v) {
        (static_cast<T*>(o)->*set)(static_cast<E>(v));
      };
    props_.push_back(std::move(p));
  }
  template <class T>
  void Set(const char* name, std::initializer_list<const char*> names, unsigned (T::*get)() const,
           void (T::*set)(unsigned) = nullptr) {
    TPropInfo p = MakeProp(name, TTypeKind::tkSet);
    for (const char* n : names) p.ValueNames.emplace_back(n);
    p.GetOrd = [get](const TObject* o) {
      return static_cast<std::int64_t>((static_cast<const T*>(o)->*get)());
    };
    if (set)
      p.SetOrd = [set](TObject* o, std::int64_t v) {
        (static_cast<T*>(o)->*set)(static_cast<unsigned>(v));
      };
    props_.push_back(std::move(p));
  }
  template <class T>
  void Str(const char* name, std::string (T::*get)() const,
           void (T::*set)(const std::string&) = nullptr) {
    TPropInfo p = MakeProp(name, TTypeKind::tkString);
    p.GetStr = [get](const TObject* o) { return (static_cast<const T*>(o)->*get)(); };
    if (set) p.SetStr = [set](TObject* o, const std::string& v) { (static_cast<T*>(o)->*set)(v); };
    props_.push_back(std::move(p));
  }
  template <class T, class C>
  void Obj(const char* name, C* (T::*get)() const) {
    TPropInfo p = MakeProp(name, TTypeKind::tkClass);
    p.GetObj = [get](const TObject* o) -> TObject* { return (static_cast<const T*>(o)->*get)(); };
    props_.push_back(std::move(p));
  }
  // A read-only handle (a GDI or window handle) as an integer.
  template <class T, class H>
  void Handle(const char* name, H (T::*get)() const) {
    TPropInfo p = MakeProp(name, TTypeKind::tkInteger);
    p.GetOrd = [get](const TObject* o) {
      return static_cast<std::int64_t>(
          reinterpret_cast<std::intptr_t>((static_cast<const T*>(o)->*get)()));
    };
    props_.push_back(std::move(p));
  }
  template <class T>
  void Method(const char* name, std::vector<TArgInfo> args,
              std::function<void(T*, const std::vector<std::int64_t>&)> call) {
    TMethodInfo m;
    m.Name = name;
    m.Args = std::move(args);
    m.Call = [call = std::move(call)](TObject* o, const std::vector<std::int64_t>& a) {
      call(static_cast<T*>(o), a);
    };
    methods_.push_back(std::move(m));
  }

 private:
  static TPropInfo MakeProp(const char* name, TTypeKind kind) {
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    return p;
  }
  std::string name_;
  const TClassInfo* parent_;
  std::vector<TPropInfo> props_;
  std::vector<TMethodInfo> methods_;
};

// Declares the class information of a class (inside its body).
#define WINUI_CLASS(Self)                          \
 public:                                           \
  static const ::winui::TClassInfo& StaticClass(); \
  const ::winui::TClassInfo& ClassType() const override { return StaticClass(); }

// Declares and defines it for a class that publishes nothing of its own (a program's form).
#define WINUI_SIMPLE_CLASS(Self, Base)                                  \
 public:                                                                \
  static const ::winui::TClassInfo& StaticClass() {                     \
    static const ::winui::TClassInfo info(#Self, &Base::StaticClass()); \
    return info;                                                        \
  }                                                                     \
  const ::winui::TClassInfo& ClassType() const override { return StaticClass(); }

class TObject {
 public:
  virtual ~TObject() = default;
  static const TClassInfo& StaticClass();
  virtual const TClassInfo& ClassType() const { return StaticClass(); }
  const std::string& ClassName() const { return ClassType().Name(); }
  bool InheritsFrom(std::string_view className) const {
    return ClassType().InheritsFrom(className);
  }
};

// Published properties by name. A missing property or a null instance is never an error: the
// getters answer nothing and the setters answer false.
const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name);
bool IsPublishedProp(const TObject* instance, std::string_view name);
std::optional<std::int64_t> GetOrdProp(const TObject* instance, std::string_view name);
// The value name of an enumeration ("True", "alClient"), or nothing.
std::optional<std::string> GetEnumProp(const TObject* instance, std::string_view name);
std::optional<std::string> GetStrProp(const TObject* instance, std::string_view name);
TObject* GetObjectProp(const TObject* instance, std::string_view name);
// Any property as text: integers in decimal, enumerations by value name, sets as "[a,b]",
// objects as their class name.
std::optional<std::string> GetPropValue(const TObject* instance, std::string_view name);
bool SetOrdProp(TObject* instance, std::string_view name, std::int64_t value);
// Sets an enumeration by value name (any case), an integer from its decimal (or "$" hex) text,
// a set from "[a,b]", a string as it stands. False when the property is missing, read-only or
// the text does not fit its type.
bool SetPropValue(TObject* instance, std::string_view name, const std::string& value);
// Runs a published method with its arguments as text (as SetPropValue reads them). False, and
// nothing run, when the method is missing, the count differs or an argument does not fit.
bool CallMethod(TObject* instance, std::string_view name, const std::vector<std::string>& args);

}  // namespace winui
