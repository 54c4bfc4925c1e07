#include "winui/list_items.h"

#include <algorithm>

#include "core/text.h"
#include "winui/control.h"

namespace winui {

void TListItems::Check(int index, int count) const {
  if (index < 0 || index >= count)
    throw core::Error("List index out of bounds (" + std::to_string(index) + ")");
}

std::string TListItems::Get(int index) const {
  Check(index, Count());
  return items_[static_cast<size_t>(index)];
}

void TListItems::Put(int index, const std::string& s) {
  Check(index, Count());
  Delete(index);
  Insert(sorted_ ? Count() : index, s);
}

void TListItems::Insert(int index, const std::string& s) {
  Check(index, Count() + 1);
  if (sorted_) {
    auto it = std::upper_bound(items_.begin(), items_.end(), s,
                               [](const std::string& a, const std::string& b) {
                                 return core::LowerCase(a) < core::LowerCase(b);
                               });
    index = static_cast<int>(it - items_.begin());
  }
  items_.insert(items_.begin() + index, s);
  if (HWND h = owner_->WindowHandle()) {
    std::wstring w = core::Utf8ToWide(s);
    SendMessageW(h, msgs_.Insert, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(w.c_str()));
  }
  Changed();
}

void TListItems::Delete(int index) {
  Check(index, Count());
  items_.erase(items_.begin() + index);
  if (HWND h = owner_->WindowHandle()) SendMessageW(h, msgs_.Delete, static_cast<WPARAM>(index), 0);
  Changed();
}

void TListItems::Clear() {
  items_.clear();
  if (HWND h = owner_->WindowHandle()) SendMessageW(h, msgs_.Reset, 0, 0);
  Changed();
}

void TListItems::Assign(const std::vector<std::string>& items) {
  items_.clear();
  if (HWND h = owner_->WindowHandle()) SendMessageW(h, msgs_.Reset, 0, 0);
  for (const auto& s : items) {
    if (sorted_) {
      Insert(Count(), s);
    } else {
      items_.push_back(s);
    }
  }
  if (!sorted_) Fill();
  Changed();
}

void TListItems::SetSorted(bool v) {
  if (v == sorted_) return;
  sorted_ = v;
  if (v) {
    std::stable_sort(items_.begin(), items_.end(), [](const std::string& a, const std::string& b) {
      return core::LowerCase(a) < core::LowerCase(b);
    });
    Fill();
  }
}

void TListItems::Fill() {
  HWND h = owner_->WindowHandle();
  if (!h) return;
  SendMessageW(h, msgs_.Reset, 0, 0);
  for (size_t i = 0; i < items_.size(); ++i) {
    std::wstring w = core::Utf8ToWide(items_[i]);
    SendMessageW(h, msgs_.Insert, i, reinterpret_cast<LPARAM>(w.c_str()));
  }
}

void TListItems::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace winui
