#pragma once
// String lists: the items of list boxes, combo boxes and radio groups and the lines of memos.
#include <string>
#include <vector>

#include "winui/graphics.h"

namespace winui {

class TStrings : public TPersistent {
  WINUI_CLASS(TStrings)
 public:
  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0;
  virtual void Put(int index, const std::string& s) = 0;
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;

  int Add(const std::string& s);
  void AddStrings(const std::vector<std::string>& items);
  // Replaces every item.
  virtual void Assign(const std::vector<std::string>& items);
  std::vector<std::string> ToVector() const;
  // Exact, case-sensitive match; -1 when absent.
  int IndexOf(const std::string& s) const;
  // The lines joined, each followed by CR LF; setting splits at CR LF, LF or CR.
  std::string GetText() const;
  void SetText(const std::string& text);
  std::string operator[](int index) const { return Get(index); }
  int GetCount() const { return Count(); }
};

// A plain list in memory; OnChange runs after every change.
class TStringList : public TStrings {
  WINUI_CLASS(TStringList)
 public:
  int Count() const override { return static_cast<int>(items_.size()); }
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  void Assign(const std::vector<std::string>& items) override;
  TNotifyEvent OnChange;

 private:
  void Changed();
  std::vector<std::string> items_;
};

}  // namespace winui
