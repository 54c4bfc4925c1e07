#include "skin/win/skin_host.h"

#include <algorithm>
#include <vector>

#include "skin/win/skin_blit.h"
#include "winui/class_info.h"

namespace skin::win {

namespace {

// The manager that owns the UI thread's hook and timer.
thread_local TWinSkinManager* gHookOwner = nullptr;

// How often the timer looks for a due deferred action.
constexpr UINT kTimerTickMs = 50;

std::wstring Widen(const std::string& text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0);
  std::wstring out(size_t(std::max(n, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), n);
  return out;
}

std::string ClassNameOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The class library's object of a window (the "ControlOfs" property of its module and thread).
const winui::TObject* ControlObject(HWND window) {
  wchar_t name[64];
  const auto instance = static_cast<unsigned>(reinterpret_cast<uintptr_t>(
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE))));
  swprintf(name, 64, L"ControlOfs%.8X%.8X", instance,
           static_cast<unsigned>(GetWindowThreadProcessId(window, nullptr)));
  return static_cast<const winui::TObject*>(GetPropW(window, name));
}

}  // namespace

TWinSkinManager::TWinSkinManager(PlatformInfo platform)
    : manage_(*this, platform, [] { return uint64_t(GetTickCount64()); }), platform_(platform) {
  ShowMessage = [](const std::string& text) {
    MessageBoxW(nullptr, Widen(text).c_str(), L"Skin", MB_OK | MB_ICONWARNING);
  };
  ApplicationIcon = [] {
    HICON icon = nullptr;
    EnumResourceNamesW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */,
        [](HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
          *reinterpret_cast<HICON*>(found) =
              static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), LR_SHARED));
          return FALSE;  // the first one
        },
        reinterpret_cast<LONG_PTR>(&icon));
    return icon;
  };
}

void TWinSkinManager::CaptureSmallIcon(TSkinData& data) {
  data.SmallIcon = Image();
  HICON icon = ApplicationIcon ? ApplicationIcon() : nullptr;
  if (!icon) return;
  const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
  DibBitmap canvas(cx, cy, kMagenta);
  if (canvas.Empty()) return;
  DrawIconEx(canvas.Dc(), 0, 0, icon, cx, cy, 0, nullptr, DI_NORMAL);
  data.SmallIcon = canvas.ToImage();
}

void TWinSkinManager::SkinOwnerWindow(TSkinData& data) {
  if (data.OwnerWindow) SkinWindow(reinterpret_cast<HWND>(data.OwnerWindow));
}

void TWinSkinManager::ReloadForms(TSkinData& data) { RefreshSkins(data, false); }

TWinSkinManager::~TWinSkinManager() {
  RemoveHook();
  while (!forms_.empty()) UnskinWindow(forms_.begin()->first);
}

void TWinSkinManager::InstallHook() {
  if (hook_ || gHookOwner) return;
  hook_ = SetWindowsHookExW(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
  if (!hook_) return;
  gHookOwner = this;
  timer_ = SetTimer(nullptr, 0, kTimerTickMs, TimerProc);
}

void TWinSkinManager::RemoveHook() {
  if (gHookOwner != this) return;
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  if (hook_) UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  gHookOwner = nullptr;
}

LRESULT CALLBACK TWinSkinManager::CbtProc(int code, WPARAM wParam, LPARAM lParam) {
  TWinSkinManager* self = gHookOwner;
  if (self && code == HCBT_ACTIVATE) {
    self->manage_.WindowActivated();
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (self->manage_.SkinOn && !TWinSkinForm::FromWindow(window)) self->SkinWindow(window);
  }
  if (self && code == HCBT_CREATEWND) self->SkinPopup(reinterpret_cast<HWND>(wParam));
  if (self && code == HCBT_DESTROYWND) {
    self->popups_.erase(reinterpret_cast<HWND>(wParam));
    if (self->popups_.empty()) self->manage_.PopupContext = 0;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK TWinSkinManager::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
  if (TWinSkinManager* self = gHookOwner) self->manage_.RunDue();
}

WindowFacts TWinSkinManager::ReadFacts(HWND window) const {
  WindowFacts f;
  f.Handle = reinterpret_cast<uintptr_t>(window);
  f.ClassName = ClassNameOf(window);
  f.Style = uint32_t(GetWindowLongW(window, GWL_STYLE));
  f.ExStyle = uint32_t(GetWindowLongW(window, GWL_EXSTYLE));
  RECT r;
  GetWindowRect(window, &r);
  f.Width = r.right - r.left;
  f.Height = r.bottom - r.top;
  f.AnswersSkinQuery = TWinSkinForm::FromWindow(window) != nullptr;
  f.HasSkinObject = forms_.count(window) != 0;
  if (const winui::TObject* form = ControlObject(window)) {
    f.HasForm = true;
    f.ClassName = form->ClassName();
    f.FormTag = int(winui::GetOrdProp(form, "Tag").value_or(0));
  }
  f.OwnModule = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)) ==
                GetModuleHandleW(nullptr);
  if (HWND parent = GetParent(window)) f.ParentClassName = ClassNameOf(parent);
  return f;
}

SkinWindowVerdict TWinSkinManager::SkinWindow(HWND window) {
  if (!IsWindow(window)) return SkinWindowVerdict::ZeroArea;
  const SkinWindowDecision d = manage_.CheckSkinWindow(ReadFacts(window));
  if (!d) return d.Verdict;
  auto form = std::make_unique<TWinSkinForm>(window, d.Data->Skin(), platform_);
  form->SkinControls = d.Data->SkinControls;
  form->FallbackIcon = d.Data->SmallIcon;
  if (form->FallbackIcon.Empty() && manage_.MainSkinData)
    form->FallbackIcon = manage_.MainSkinData->SmallIcon;
  form->DisableTag = d.Data->DisableTag;
  form->OnPopupContext = [this, controls = d.Data->SkinControls](int context) {
    manage_.PopupContext = context;
    // A popup tracked on its own is made before its window hears what it shows: a popup not yet
    // shown lets go of a skin its kind does not get.
    if (!TSkinManage::PopupMenuSkinned(context, controls)) ReleaseHiddenPopups();
  };
  FollowMdiChildren(*form, *d.Data);
  if (!form->Attach()) return SkinWindowVerdict::AlreadySkinned;
  form->OnWindowDestroyed = [this](TWinSkinForm& f) { Forget(f.Handle()); };
  Entry& entry = forms_[window] = Entry{std::move(form), d.Data, nullptr};
  AttachControls(entry, window);
  // WM_SKIN_FORMREFRESH: the controls draw from the skin again (new ones get theirs).
  entry.Form->OnRefresh = [this, window] {
    auto it = forms_.find(window);
    if (it == forms_.end() || !it->second.Controls) return;
    it->second.Controls->SkinChanged(it->second.Data->Skin());
    it->second.Controls->AttachFormControls();
  };
  SkinMdiChildren(*entry.Form);
  return SkinWindowVerdict::Skin;
}

void TWinSkinManager::FollowMdiChildren(TWinSkinForm& form, const TSkinData& data) {
  form.KeepMdiScrollBars = data.Options.Has(xoMDIScrollbar);
  // The children of an MDI frame are not activated through the hook: they are skinned as their
  // client creates them.
  form.OnMdiChildCreated = [this](HWND child) {
    if (manage_.SkinOn) SkinWindow(child);
  };
}

void TWinSkinManager::SkinMdiChildren(TWinSkinForm& form) {
  if (!form.MdiClient()) return;
  std::vector<HWND> children;
  for (HWND c = GetTopWindow(form.MdiClient()); c; c = GetNextWindow(c, GW_HWNDNEXT))
    children.push_back(c);
  for (HWND c : children)
    if (!forms_.count(c)) SkinWindow(c);
}

void TWinSkinManager::SkinPopup(HWND window) {
  if (!manage_.SkinOn || (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ||
      ClassNameOf(window) != "#32768" || TWinSkinPopMenu::FromWindow(window))
    return;
  TSkinData* data = manage_.ChooseSkinData(reinterpret_cast<uintptr_t>(window), "#32768");
  if (!data || data->NoSkin()) return;
  // Only the kinds of menus the skin data skins: context popups, the bar's drop-downs, the
  // system menu.
  if (!TSkinManage::PopupMenuSkinned(manage_.PopupContext, *data)) return;
  auto popup = std::make_unique<TWinSkinPopMenu>(window, data->Skin());
  if (popup->Attach()) popups_[window] = std::move(popup);
}

void TWinSkinManager::ReleaseHiddenPopups() {
  for (auto it = popups_.begin(); it != popups_.end();)
    it = IsWindowVisible(it->first) ? std::next(it) : popups_.erase(it);
}

TWinSkinPopMenu* TWinSkinManager::PopupOf(HWND window) const {
  auto it = popups_.find(window);
  return it == popups_.end() ? nullptr : it->second.get();
}

void TWinSkinManager::Forget(HWND window) {
  // The window skin has detached itself; dropping it here ends its life.
  forms_.erase(window);
}

void TWinSkinManager::UnskinWindow(HWND window) {
  auto it = forms_.find(window);
  if (it == forms_.end()) return;
  it->second.Controls.reset();
  std::unique_ptr<TWinSkinForm> form = std::move(it->second.Form);
  forms_.erase(it);
  form->Detach();
}

void TWinSkinManager::AttachControls(Entry& entry, HWND window) {
  entry.Controls =
      std::make_unique<TFormControls>(window, SettingsOf(*entry.Data), entry.Data->Skin3rd());
  entry.Controls->AttachFormControls();
}

TFormControls* TWinSkinManager::ControlsOf(HWND window) const {
  auto it = forms_.find(window);
  return it == forms_.end() ? nullptr : it->second.Controls.get();
}

TWinSkinForm* TWinSkinManager::FormOf(HWND window) const {
  auto it = forms_.find(window);
  return it == forms_.end() ? nullptr : it->second.Form.get();
}

SkinLoadStatus TWinSkinManager::LoadSkinFile(TSkinData& data, const std::string& fileName) {
  SkinLoadStatus status = data.SetSkinFile(fileName);
  if (!status) {
    if (status.Message.empty())
      status.Message = "The skin file \"" + fileName + "\" could not be opened.";
    if (ShowMessage) ShowMessage(status.Message);
  }
  return status;
}

namespace {

struct ThreadWindows {
  std::vector<HWND> Windows;
  static BOOL CALLBACK Add(HWND window, LPARAM self) {
    reinterpret_cast<ThreadWindows*>(self)->Windows.push_back(window);
    return TRUE;
  }
};

}  // namespace

void TWinSkinManager::SkinForms(TSkinData& data, bool onlyOwner) {
  ThreadWindows list;
  EnumThreadWindows(GetCurrentThreadId(), ThreadWindows::Add, reinterpret_cast<LPARAM>(&list));
  for (auto it = list.Windows.rbegin(); it != list.Windows.rend(); ++it) {
    if (onlyOwner && reinterpret_cast<uintptr_t>(*it) != data.OwnerWindow) continue;
    if (IsWindowVisible(*it)) SkinWindow(*it);
  }
}

void TWinSkinManager::RemoveSkins(TSkinData& data, bool onlyOwner) {
  std::vector<HWND> windows;
  for (const auto& [window, entry] : forms_)
    if (entry.Data == &data) windows.push_back(window);
  if (onlyOwner && windows.size() > 1) windows.erase(windows.begin(), windows.end() - 1);
  for (HWND w : windows) UnskinWindow(w);
}

void TWinSkinManager::RefreshSkins(TSkinData& data, bool onlyOwner) {
  std::vector<HWND> windows;
  for (const auto& [window, entry] : forms_)
    if (entry.Data == &data) windows.push_back(window);
  if (onlyOwner && windows.size() > 1) windows.erase(windows.begin() + 1, windows.end());
  for (HWND w : windows) {
    // A window already given this skin (ReloadForms ran before the deferred refresh) keeps it.
    if (TWinSkinForm* f = FormOf(w); f && !data.NoSkin() && f->Skin() == data.Skin()) continue;
    UnskinWindow(w);
    if (!data.NoSkin()) SkinWindow(w);
  }
}

}  // namespace skin::win
