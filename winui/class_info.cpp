#include "winui/class_info.h"

#include "core/number_text.h"
#include "core/text.h"

namespace winui {

bool TClassInfo::InheritsFrom(std::string_view className) const {
  for (const TClassInfo* c = this; c; c = c->parent_) {
    if (core::SameTextAscii(c->name_, className)) return true;
  }
  return false;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view propName) const {
  for (const TClassInfo* c = this; c; c = c->parent_) {
    for (const TPropInfo& p : c->props_) {
      if (core::SameTextAscii(p.Name, propName)) return &p;
    }
  }
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view methodName) const {
  for (const TClassInfo* c = this; c; c = c->parent_) {
    for (const TMethodInfo& m : c->methods_) {
      if (core::SameTextAscii(m.Name, methodName)) return &m;
    }
  }
  return nullptr;
}

const TClassInfo& TObject::StaticClass() {
  static const TClassInfo info("TObject", nullptr);
  return info;
}

const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name) {
  if (!instance) return nullptr;
  return instance->ClassType().FindProperty(name);
}

bool IsPublishedProp(const TObject* instance, std::string_view name) {
  return GetPropInfo(instance, name) != nullptr;
}

std::optional<std::int64_t> GetOrdProp(const TObject* instance, std::string_view name) {
  const TPropInfo* p = GetPropInfo(instance, name);
  if (!p || !p->GetOrd) return std::nullopt;
  return p->GetOrd(instance);
}

std::optional<std::string> GetEnumProp(const TObject* instance, std::string_view name) {
  const TPropInfo* p = GetPropInfo(instance, name);
  if (!p || p->Kind != TTypeKind::tkEnumeration) return std::nullopt;
  std::int64_t v = p->GetOrd(instance);
  if (v < 0 || v >= static_cast<std::int64_t>(p->ValueNames.size())) return std::nullopt;
  return p->ValueNames[static_cast<size_t>(v)];
}

std::optional<std::string> GetStrProp(const TObject* instance, std::string_view name) {
  const TPropInfo* p = GetPropInfo(instance, name);
  if (!p || p->Kind != TTypeKind::tkString) return std::nullopt;
  return p->GetStr(instance);
}

TObject* GetObjectProp(const TObject* instance, std::string_view name) {
  const TPropInfo* p = GetPropInfo(instance, name);
  if (!p || p->Kind != TTypeKind::tkClass) return nullptr;
  return p->GetObj(instance);
}

std::optional<std::string> GetPropValue(const TObject* instance, std::string_view name) {
  const TPropInfo* p = GetPropInfo(instance, name);
  if (!p) return std::nullopt;
  switch (p->Kind) {
    case TTypeKind::tkInteger:
      return std::to_string(p->GetOrd(instance));
    case TTypeKind::tkEnumeration:
      return GetEnumProp(instance, name);
    case TTypeKind::tkString:
      return p->GetStr(instance);
    case TTypeKind::tkClass: {
      TObject* o = p->GetObj(instance);
      return o ? o->ClassName() : std::string();
    }
    case TTypeKind::tkSet: {
      auto bits = static_cast<std::uint64_t>(p->GetOrd(instance));
      std::string out = "[";
      for (size_t i = 0; i < p->ValueNames.size(); ++i) {
        if (bits & (std::uint64_t{1} << i)) {
          if (out.size() > 1) out += ",";
          out += p->ValueNames[i];
        }
      }
      return out + "]";
    }
  }
  return std::nullopt;
}

bool SetOrdProp(TObject* instance, std::string_view name, std::int64_t value) {
  const TPropInfo* p = GetPropInfo(instance, name);
  if (!p || !p->SetOrd) return false;
  if (p->Kind == TTypeKind::tkEnumeration &&
      (value < 0 || value >= static_cast<std::int64_t>(p->ValueNames.size())))
    return false;
  p->SetOrd(instance, value);
  return true;
}

namespace {

// An ordinal value of the given kind from its text: decimal (or "$" hex) integers, value names
// of an enumeration in any case, sets as "[a,b]".
std::optional<std::int64_t> ParseOrdinal(TTypeKind kind, const std::vector<std::string>& names,
                                         const std::string& value) {
  const std::string t = core::Trim(value);
  switch (kind) {
    case TTypeKind::tkInteger: {
      int v = 0;
      if (!core::TryStrToInt(t, v)) return std::nullopt;
      return v;
    }
    case TTypeKind::tkEnumeration:
      for (size_t i = 0; i < names.size(); ++i)
        if (core::SameTextAscii(names[i], t)) return static_cast<std::int64_t>(i);
      return std::nullopt;
    case TTypeKind::tkSet: {
      if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
      std::uint64_t bits = 0;
      std::string inner = t.substr(1, t.size() - 2);
      size_t start = 0;
      while (start <= inner.size()) {
        size_t comma = inner.find(',', start);
        std::string item = core::Trim(
            inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!item.empty()) {
          bool found = false;
          for (size_t i = 0; i < names.size(); ++i) {
            if (core::SameTextAscii(names[i], item)) {
              bits |= std::uint64_t{1} << i;
              found = true;
            }
          }
          if (!found) return std::nullopt;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      return static_cast<std::int64_t>(bits);
    }
    case TTypeKind::tkString:
    case TTypeKind::tkClass:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

bool SetPropValue(TObject* instance, std::string_view name, const std::string& value) {
  const TPropInfo* p = GetPropInfo(instance, name);
  if (!p) return false;
  if (p->Kind == TTypeKind::tkString) {
    if (!p->SetStr) return false;
    p->SetStr(instance, value);
    return true;
  }
  if (!p->SetOrd) return false;
  const auto v = ParseOrdinal(p->Kind, p->ValueNames, value);
  if (!v) return false;
  p->SetOrd(instance, *v);
  return true;
}

bool CallMethod(TObject* instance, std::string_view name, const std::vector<std::string>& args) {
  if (!instance) return false;
  const TMethodInfo* m = instance->ClassType().FindMethod(name);
  if (!m || m->Args.size() != args.size()) return false;
  std::vector<std::int64_t> values;
  for (size_t i = 0; i < args.size(); ++i) {
    const auto v = ParseOrdinal(m->Args[i].Kind, m->Args[i].ValueNames, args[i]);
    if (!v) return false;
    values.push_back(*v);
  }
  m->Call(instance, values);
  return true;
}

}  // namespace winui
