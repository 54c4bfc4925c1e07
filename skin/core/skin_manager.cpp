#include "skin/core/skin_manager.h"

#include <algorithm>

#include "core/text.h"
#include "skin/core/win_constants.h"

namespace skin {

using namespace win32;

bool IsPlainChild(uint32_t style, uint32_t exStyle, const std::string& parentClassName) {
  return (style & kWsChild) && !(exStyle & kWsExMdiChild) &&
         core::LowerAscii(parentClassName) != "mdiclient";
}

TSkinManage::TSkinManage(SkinManagerHost& host, PlatformInfo platform, Clock clock)
    : host_(host), platform_(platform), clock_(std::move(clock)) {}

TSkinManage::~TSkinManage() {
  State = 4;
  SkinOn = false;
  deadline_.reset();
  for (TSkinData* d : skinDatas_) d->ForgetManager();
}

void TSkinManage::RegisterSkinData(TSkinData* data) {
  if (!data || std::find(skinDatas_.begin(), skinDatas_.end(), data) != skinDatas_.end()) return;
  skinDatas_.push_back(data);
  if (!MainSkinData && data->SkinFormtype == TSkinFormType::sfMainform) MainSkinData = data;
}

void TSkinManage::UnregisterSkinData(TSkinData* data) {
  skinDatas_.erase(std::remove(skinDatas_.begin(), skinDatas_.end(), data), skinDatas_.end());
  if (Current == data) Current = nullptr;
  if (MainSkinData == data) MainSkinData = nullptr;
}

void TSkinManage::WindowActivated() {
  if (State == 0) State = 1;
}

void TSkinManage::MarkRunning() {
  if (State == 0) State = 1;
}

void TSkinManage::RequestAction(SkinAction action, uint32_t intervalMs) {
  PendingAction = action;
  if (State != 0) {
    // A running timer keeps its moment: the new action replaces the pending one.
    if (!deadline_) deadline_ = clock_() + intervalMs;
    return;
  }
  if (action == SkinAction::SkinAll) SkinOn = true;
  if (action == SkinAction::RemoveAll) SkinOn = false;
}

bool TSkinManage::RunDue() {
  if (!deadline_ || clock_() < *deadline_) return false;
  DoAction();
  return true;
}

void TSkinManage::DoAction() {
  deadline_.reset();
  TSkinData* d = Current;
  if (!d) return;
  const bool onlyOwner = d->SkinFormtype == TSkinFormType::sfOnlyThisForm;
  switch (PendingAction) {
    case SkinAction::SkinAll:
      SkinOn = true;
      SkinAll = true;
      host_.SkinForms(*d, onlyOwner);
      SkinAll = false;
      break;
    case SkinAction::RemoveAll:
      SkinOn = false;
      host_.RemoveSkins(*d, onlyOwner);
      break;
    case SkinAction::Refresh:
      host_.RefreshSkins(*d, onlyOwner);
      break;
    case SkinAction::None:
      break;
  }
  // The component may have been unregistered by the host's work.
  if (std::find(skinDatas_.begin(), skinDatas_.end(), d) != skinDatas_.end()) d->DoSkinChanged();
  Current = nullptr;
}

bool TSkinManage::AllowSkin(const std::string& className) const {
  bool r = true;
  if (MainSkinData) {
    if (!MainSkinData->Options.Has(xoPreview) &&
        core::LowerAscii(className).find("preview") != std::string::npos)
      r = false;
    MainSkinData->AllowFormSkin(className, r);
  }
  return r;
}

SkinWindowDecision TSkinManage::CheckSkinWindow(const WindowFacts& w) const {
  using V = SkinWindowVerdict;
  if (!SkinOn) return {V::SwitchedOff};
  if (w.AnswersSkinQuery || w.HasSkinObject) return {V::AlreadySkinned};
  if (!SkinAll && IsPlainChild(w.Style, w.ExStyle, w.ParentClassName)) return {V::PlainChild};
  if (!w.HasForm && !w.OwnModule && w.ClassName != "#32770") return {V::ForeignWindow};
  if (int64_t(w.Width) * int64_t(w.Height) == 0 && !(w.ExStyle & kWsExMdiChild))
    return {V::ZeroArea};
  if (w.HasForm && w.FormTag == 99) return {V::Tag99};
  if (w.ClassName == "TApplication") return {V::ApplicationWindow};
  if (!AllowSkin(w.ClassName)) return {V::Filtered};
  TSkinData* d = ChooseSkinData(w.Handle, w.ClassName);
  if (!d || d->NoSkin()) return {V::NoSkinData};
  return {V::Skin, d};
}

TSkinData* TSkinManage::ChooseSkinData(uintptr_t window, const std::string& className) const {
  auto last = [&](auto pred) -> TSkinData* {
    for (auto it = skinDatas_.rbegin(); it != skinDatas_.rend(); ++it)
      if (pred(**it)) return *it;
    return nullptr;
  };
  if (TSkinData* d = last([&](const TSkinData& s) {
        return s.SkinFormtype == TSkinFormType::sfOnlyThisForm && s.OwnerWindow == window;
      }))
    return d;
  const std::string lower = core::LowerAscii(className);
  if (lower == "tmessageform" || lower == "#32770")
    if (TSkinData* d =
            last([](const TSkinData& s) { return s.SkinFormtype == TSkinFormType::sfDialog; }))
      return d;
  if (TSkinData* d =
          last([](const TSkinData& s) { return s.SkinFormtype == TSkinFormType::sfMainform; }))
    return d;
  return skinDatas_.empty() ? nullptr : skinDatas_.front();
}

bool TSkinManage::PopupMenuSkinned(int popupContext, const TSkinData& data) {
  return PopupMenuSkinned(popupContext, data.SkinControls);
}

bool TSkinManage::PopupMenuSkinned(int popupContext, TSkinControlTypes skinControls) {
  switch (popupContext) {
    case 0:
      return skinControls.Has(xcPopupMenu);
    case 1:
      return skinControls.Has(xcMainMenu) || skinControls.Has(xcMenuItem);
    case 2:
      return skinControls.Has(xcSystemMenu);
    default:
      return false;
  }
}

}  // namespace skin
