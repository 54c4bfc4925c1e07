#include "winui/strings.h"

#include "core/error.h"
#include "core/text.h"

namespace winui {

const TClassInfo& TStrings::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TStrings", &TPersistent::StaticClass());
    c.Int<TStrings>("Count", &TStrings::GetCount);
    c.Str<TStrings>("Text", &TStrings::GetText, &TStrings::SetText);
    return c;
  }();
  return info;
}
const TClassInfo& TStringList::StaticClass() {
  static const TClassInfo info("TStringList", &TStrings::StaticClass());
  return info;
}

int TStrings::Add(const std::string& s) {
  int n = Count();
  Insert(n, s);
  return n;
}

void TStrings::AddStrings(const std::vector<std::string>& items) {
  for (const auto& s : items) Add(s);
}

void TStrings::Assign(const std::vector<std::string>& items) {
  Clear();
  AddStrings(items);
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> out;
  for (int i = 0, n = Count(); i < n; ++i) out.push_back(Get(i));
  return out;
}

int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0, n = Count(); i < n; ++i) {
    if (Get(i) == s) return i;
  }
  return -1;
}

std::string TStrings::GetText() const {
  std::string out;
  for (int i = 0, n = Count(); i < n; ++i) {
    out += Get(i);
    out += "\r\n";
  }
  return out;
}

void TStrings::SetText(const std::string& text) { Assign(core::SplitLines(text)); }

static void CheckIndex(int index, int count) {
  if (index < 0 || index >= count)
    throw core::Error("List index out of bounds (" + std::to_string(index) + ")");
}

std::string TStringList::Get(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<size_t>(index)];
}
void TStringList::Put(int index, const std::string& s) {
  CheckIndex(index, Count());
  items_[static_cast<size_t>(index)] = s;
  Changed();
}
void TStringList::Insert(int index, const std::string& s) {
  CheckIndex(index, Count() + 1);
  items_.insert(items_.begin() + index, s);
  Changed();
}
void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  items_.erase(items_.begin() + index);
  Changed();
}
void TStringList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}
void TStringList::Assign(const std::vector<std::string>& items) {
  items_ = items;
  Changed();
}
void TStringList::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace winui
