#include "skin/win/skin_component.h"

#include <cstring>

#include "winui/application.h"

namespace skin::win {

TWinSkinManager& ProgramSkinManager() {
  // Never destroyed: components of windows that outlive static destruction may still unregister.
  static TWinSkinManager* manager = [] {
    auto* m = new TWinSkinManager(PlatformInfo{});
    // The programs' own message box: their title, and the tests' hook.
    m->ShowMessage = [](const std::string& text) { winui::ShowMessage(text); };
    return m;
  }();
  return *manager;
}

std::vector<uint8_t> EmbeddedSkin(HMODULE module) {
  if (!module) module = GetModuleHandleW(nullptr);
  HRSRC info = FindResourceW(module, L"SKINDATA", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!info) return {};
  HGLOBAL handle = LoadResource(module, info);
  const DWORD size = SizeofResource(module, info);
  const void* bytes = handle ? LockResource(handle) : nullptr;
  if (!bytes || size == 0) return {};
  const auto* first = static_cast<const uint8_t*>(bytes);
  return std::vector<uint8_t>(first, first + size);
}

SkinLoadStatus LoadMainSkinData(TSkinData& data, SkinHostProgram program,
                                std::span<const uint8_t> container) {
  data.BeginReading();
  data.SetActive(true);
  data.DisableTag = 99;
  // Noctilane stores every kind from the menu bar to the system menu; Pellary the same without
  // menu items (Loaded removes them in both).
  TSkinControlTypes kinds;
  for (int k = xcMainMenu; k <= xcSystemMenu; ++k) kinds.Include(TSkinControlType(k));
  if (program == SkinHostProgram::Pellary) kinds.Exclude(xcMenuItem);
  data.SkinControls = kinds;
  data.Options = program == SkinHostProgram::Noctilane
                     ? TSkinOptions{xoMenuMerge, xoTransparent, xoPreview, xoToolbarBK}
                     : TSkinOptions{xoMenuMerge, xoPreview, xoToolbarBK};
  data.SetSkin3rd(DefaultSkin3rd());
  data.SkinFormtype = TSkinFormType::sfMainform;
  data.MenuUpdate = true;
  data.MenuMerge = true;
  // The stored stream: its length, then the container.
  std::vector<uint8_t> stream(4 + container.size());
  const uint32_t n = uint32_t(container.size());
  for (int i = 0; i < 4; ++i) stream[size_t(i)] = uint8_t(n >> (8 * i));
  if (!container.empty()) std::memcpy(stream.data() + 4, container.data(), container.size());
  SkinLoadStatus status = data.ReadSkinStream(stream);
  data.Loaded();
  return status;
}

SkinLoadStatus LoadMainSkinData(TSkinData& data, SkinHostProgram program) {
  const std::vector<uint8_t> container = EmbeddedSkin();
  return LoadMainSkinData(data, program, container);
}

}  // namespace skin::win
