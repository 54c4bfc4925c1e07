#pragma once
// The Win32 host of the skin manager: the CBT hook of the UI thread, the timer that carries out
// the deferred actions, and the window skins of the windows it skins (it owns each one until the
// window is unskinned or destroyed). Skinned windows are known by a window property; no message
// is sent to a window to ask.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "skin/core/skin_data.h"
#include "skin/core/skin_manager.h"
#include "skin/win/skin_attach.h"
#include "skin/win/skin_form.h"
#include "skin/win/skin_popup.h"

namespace skin::win {

class TWinSkinManager : public SkinManagerHost {
 public:
  explicit TWinSkinManager(PlatformInfo platform = {});
  // Unhooks, stops the timer and detaches every window skin.
  ~TWinSkinManager() override;
  TWinSkinManager(const TWinSkinManager&) = delete;
  TWinSkinManager& operator=(const TWinSkinManager&) = delete;

  TSkinManage& Manage() { return manage_; }

  // The hook has one owner per thread: a second manager on the same thread installs none.
  void InstallHook() override;
  void RemoveHook();
  bool HookInstalled() const { return hook_ != nullptr; }

  // Gathers the window's facts, asks the manager and attaches a window skin when it says so.
  SkinWindowVerdict SkinWindow(HWND window);
  void UnskinWindow(HWND window);
  TWinSkinForm* FormOf(HWND window) const;
  // The skin objects of a skinned window's controls, or null.
  TFormControls* ControlsOf(HWND window) const;
  int SkinnedCount() const { return int(forms_.size()); }
  // A popup menu being created is skinned while skinning is on and the skin data skins its kind
  // (the manager's PopupContext, told by the window skins: a context popup, the bar's
  // drop-downs, the system menu); its frame comes from the skin's MenuBackground. It is released
  // when the window goes, and the context goes back to 0 when no skinned popup is left.
  void SkinPopup(HWND window);
  TWinSkinPopMenu* PopupOf(HWND window) const;

  // Loads a skin file into `data`. A file that cannot be loaded shows one message and leaves
  // the windows unskinned.
  SkinLoadStatus LoadSkinFile(TSkinData& data, const std::string& fileName);
  // Shows the message of a failure; a message box unless replaced.
  std::function<void(const std::string&)> ShowMessage;

  // The program's icon that CaptureSmallIcon draws: the first icon of the program module unless
  // replaced; null when it has none.
  std::function<HICON()> ApplicationIcon;
  // The program's small icon on magenta into data.SmallIcon (left empty without an icon).
  void CaptureSmallIcon(TSkinData& data) override;
  // Skins the window of a component that is not the program's skin (a dialog's own skin).
  void SkinOwnerWindow(TSkinData& data) override;
  // The windows skinned with `data` take its new skin at once (caption buttons rebuilt).
  void ReloadForms(TSkinData& data) override;

  void SkinForms(TSkinData& data, bool onlyOwner) override;
  void RemoveSkins(TSkinData& data, bool onlyOwner) override;
  void RefreshSkins(TSkinData& data, bool onlyOwner) override;

 private:
  struct Entry {
    std::unique_ptr<TWinSkinForm> Form;
    TSkinData* Data = nullptr;
    // The skin objects of the window's controls (released before the frame).
    std::unique_ptr<TFormControls> Controls;
  };
  static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
  WindowFacts ReadFacts(HWND window) const;
  void FollowMdiChildren(TWinSkinForm& form, const TSkinData& data);
  void SkinMdiChildren(TWinSkinForm& form);
  void Forget(HWND window);
  void ReleaseHiddenPopups();
  void AttachControls(Entry& entry, HWND window);

  TSkinManage manage_;
  PlatformInfo platform_;
  HHOOK hook_ = nullptr;
  UINT_PTR timer_ = 0;
  std::map<HWND, Entry> forms_;
  std::map<HWND, std::unique_ptr<TWinSkinPopMenu>> popups_;
};

}  // namespace skin::win
