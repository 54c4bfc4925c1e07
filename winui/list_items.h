#pragma once
// The items of a list box or combo box: kept in memory and mirrored into the window.
#include "winui/strings.h"

namespace winui {

class TControl;

class TListItems : public TStrings {
 public:
  // Message numbers of the list window (LB_ or CB_ family).
  struct Messages {
    UINT Insert, Delete, Reset;
  };
  TListItems(TControl* owner, Messages messages) : owner_(owner), msgs_(messages) {}
  int Count() const override { return static_cast<int>(items_.size()); }
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  void Assign(const std::vector<std::string>& items) override;
  bool GetSorted() const { return sorted_; }
  void SetSorted(bool v);
  // Pushes every item into a new window.
  void Fill();
  TNotifyEvent OnChange;

 private:
  void Check(int index, int count) const;
  void Changed();
  TControl* owner_;
  Messages msgs_;
  std::vector<std::string> items_;
  bool sorted_ = false;
};

}  // namespace winui
