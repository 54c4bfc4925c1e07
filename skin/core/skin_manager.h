#pragma once
// The skin manager's decisions: the registered skin data components, the skin switch, which
// windows and popup menus get a skin and with which component, and the deferred actions that
// switching and refreshing request. Time comes from an injected clock; the window work (hook,
// skinning and unskinning windows, repainting) is done by the host.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "skin/core/skin_data.h"
#include "skin/core/window_frame.h"

namespace skin {

// The engine's private window messages (values the hosts handle).
constexpr uint32_t kWmSkinFormRefresh = 13313;
constexpr uint32_t kWmSkinRefresh = 13570;
constexpr uint32_t kWmSkinStart = 13571;
constexpr uint32_t kWmSkinControl = 13574;
constexpr uint32_t kWmSkinTabClose = 13575;
constexpr uint32_t kWmSkinButtonAction = 13588;
constexpr uint32_t kWmSkinButtonVisible = 13589;
constexpr uint32_t kWmSkinMdiRedraw = 13590;
constexpr uint32_t kWmSkinQuery = 13603;

enum class SkinAction : uint8_t { None = 0, SkinAll = 1, RemoveAll = 2, Refresh = 3 };
constexpr uint32_t kSkinActionDelayMs = 250;

// The window work of the manager.
class SkinManagerHost {
 public:
  virtual ~SkinManagerHost() = default;
  virtual void InstallHook() {}
  virtual void CaptureSmallIcon(TSkinData&) {}
  // Skins the open forms, last to first (only `data`'s owner form when `onlyOwner`).
  virtual void SkinForms(TSkinData& data, bool onlyOwner) { (void)data, (void)onlyOwner; }
  // Detaches and repaints the windows skinned with `data` (only the last one when `onlyOwner`).
  virtual void RemoveSkins(TSkinData& data, bool onlyOwner) { (void)data, (void)onlyOwner; }
  // Re-applies a new skin to the windows using `data` (the first one only when `onlyOwner`).
  virtual void RefreshSkins(TSkinData& data, bool onlyOwner) { (void)data, (void)onlyOwner; }
  // The windows skinned with `data` drop their caption buttons to rebuild them.
  virtual void ReloadForms(TSkinData&) {}
  // Skins the owner form of a component that is not the program's skin.
  virtual void SkinOwnerWindow(TSkinData&) {}
};

// What the manager looks at when a window is created or activated.
struct WindowFacts {
  uintptr_t Handle = 0;
  std::string ClassName;
  uint32_t Style = 0, ExStyle = 0;
  int Width = 0, Height = 0;
  bool AnswersSkinQuery = false;  // already skinned
  bool HasSkinObject = false;     // the manager already holds an object for it
  bool HasForm = false;           // a form of the class library
  int FormTag = 0;
  bool OwnModule = true;  // the window's instance is the program module's
  std::string ParentClassName;
};

enum class SkinWindowVerdict : uint8_t {
  Skin,
  SwitchedOff,
  AlreadySkinned,
  PlainChild,
  ForeignWindow,
  ZeroArea,
  Tag99,
  ApplicationWindow,
  Filtered,  // AllowSkin: preview windows, OnFormSkin, SysMonthCal32, Tfr...
  NoSkinData,
};

struct SkinWindowDecision {
  SkinWindowVerdict Verdict = SkinWindowVerdict::SwitchedOff;
  TSkinData* Data = nullptr;
  explicit operator bool() const { return Verdict == SkinWindowVerdict::Skin; }
};

class TSkinManage {
 public:
  using Clock = std::function<uint64_t()>;  // milliseconds
  TSkinManage(SkinManagerHost& host, PlatformInfo platform, Clock clock);
  ~TSkinManage();
  TSkinManage(const TSkinManage&) = delete;
  TSkinManage& operator=(const TSkinManage&) = delete;

  void RegisterSkinData(TSkinData* data);
  void UnregisterSkinData(TSkinData* data);
  const std::vector<TSkinData*>& SkinDatas() const { return skinDatas_; }

  // A window was activated (the hook's HCBT_ACTIVATE): the manager runs from now on.
  void WindowActivated();
  void MarkRunning();

  // Requests an action. While the manager has not run yet no timer starts: action 1 only turns
  // the switch on, action 2 only off. Otherwise the action is carried out `interval` after the
  // first pending request; a later request replaces the pending action and keeps that moment.
  void RequestAction(SkinAction action, uint32_t intervalMs = kSkinActionDelayMs);
  // When the pending action is due (clock time), none when no timer runs.
  std::optional<uint64_t> Deadline() const { return deadline_; }
  // The timer tick: carries out the pending action when it is due; true when one ran.
  bool RunDue();
  // Carries out the pending action now (the timer's action).
  void DoAction();

  // SkinWindow's tests, in order, on a window's facts.
  SkinWindowDecision CheckSkinWindow(const WindowFacts& w) const;
  // The component a window is skinned with, or none.
  TSkinData* ChooseSkinData(uintptr_t window, const std::string& className) const;
  // Whether a popup menu of `popupContext` (0 context, 1 menu bar or announced popup, 2 system
  // menu) is skinned with `data`.
  static bool PopupMenuSkinned(int popupContext, const TSkinData& data);
  static bool PopupMenuSkinned(int popupContext, TSkinControlTypes skinControls);

  const PlatformInfo& Platform() const { return platform_; }
  SkinManagerHost& Host() { return host_; }

  bool SkinOn = false;
  bool SkinAll = false;
  int State = 0;
  bool MdiMaximized = false;
  int PopupContext = 0;
  SkinAction PendingAction = SkinAction::None;
  TSkinData* Current = nullptr;
  TSkinData* MainSkinData = nullptr;

 private:
  bool AllowSkin(const std::string& className) const;

  SkinManagerHost& host_;
  PlatformInfo platform_;
  Clock clock_;
  std::vector<TSkinData*> skinDatas_;
  std::optional<uint64_t> deadline_;
};

// A plain child window (not an MDI child, not inside an MDI client).
bool IsPlainChild(uint32_t style, uint32_t exStyle, const std::string& parentClassName);

}  // namespace skin
