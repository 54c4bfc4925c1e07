#pragma once
// The skin data component's state: its published properties with their defaults, the skin
// stream, loading a skin, the Active switch and what loading the component adjusts. Portable:
// the manager it talks to is the portable TSkinManage, whose host does the window work.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/core/skin_elements.h"

namespace skin {

class TSkinManage;

// A set of up to 32 members of an enumeration, member n at bit n (the stored form).
template <class E, class Bits>
class SmallSet {
 public:
  constexpr SmallSet() = default;
  constexpr explicit SmallSet(Bits bits) : bits_(bits) {}
  constexpr SmallSet(std::initializer_list<E> members) {
    for (E m : members) Include(m);
  }
  constexpr bool Has(E m) const { return (bits_ >> unsigned(m)) & 1u; }
  constexpr void Include(E m) { bits_ = Bits(bits_ | (Bits(1) << unsigned(m))); }
  constexpr void Exclude(E m) { bits_ = Bits(bits_ & ~(Bits(1) << unsigned(m))); }
  constexpr Bits ToBits() const { return bits_; }
  constexpr bool operator==(const SmallSet&) const = default;

 private:
  Bits bits_ = 0;
};

enum TSkinControlType : uint8_t {
  xcMainMenu,
  xcPopupMenu,
  xcMenuItem,
  xcToolbar,
  xcControlbar,
  xcCombo,
  xcCheckBox,
  xcRadioButton,
  xcProgress,
  xcScrollbar,
  xcEdit,
  xcButton,
  xcBitBtn,
  xcSpeedButton,
  xcSpin,
  xcPanel,
  xcGroupBox,
  xcStatusBar,
  xcTab,
  xcTrackBar,
  xcSystemMenu,
  xcFastReport
};
using TSkinControlTypes = SmallSet<TSkinControlType, uint32_t>;
// xcMainMenu to xcSystemMenu without xcMenuItem.
constexpr TSkinControlTypes kDefaultSkinControls{0x1FFFFBu};

enum TSkinOption : uint8_t {
  xoMDIScrollbar,
  xoMenuMerge,
  xoTransparent,
  xoPreview,
  xoParentBackGround,
  xoNoFocusRect,
  xoToolbarBK,
  xoMDIChildBorder
};
using TSkinOptions = SmallSet<TSkinOption, uint8_t>;
constexpr TSkinOptions kDefaultSkinOptions{uint8_t(0x48)};  // xoPreview, xoToolbarBK

enum class TSkinFormType : uint8_t { sfMainform, sfOnlyThisForm, sfDialog, sfDLL };

// The published properties in the order the form loader sets them.
inline constexpr std::array<const char*, 14> kSkinDataProperties = {
    "Active",    "DisableTag", "SkinControls",  "Options",      "Skin3rd",
    "SkinFile",  "SkinStore",  "SkinFormtype",  "Version",      "MenuUpdate",
    "MenuMerge", "OnFormSkin", "OnSkinChanged", "OnSkinControl"};

inline constexpr const char* kSkinDataVersion = "3.64.10.19";

// The default Skin3rd map: 115 "Class=kind" lines (three of them twice).
const std::vector<std::string>& DefaultSkin3rd();

// The outcome of a load. A failed LoadSkin leaves the component without a skin (NoSkin); a skin
// file that fails leaves the skin in use. Message says what failed, for the one message a skin
// file's failure shows.
struct SkinLoadStatus {
  // Refused: a skin file that reads but cannot frame a window.
  enum Kind : uint8_t { Loaded, NoSkinStored, MissingFile, Failed, Refused } Outcome = Failed;
  std::string Message;
  explicit operator bool() const { return Outcome == Loaded; }
};

class TSkinData {
 public:
  // `manager`: the program's manager that Loaded registers with (none: the component stays on
  // its own, as in tests of its properties).
  explicit TSkinData(TSkinManage* manager = nullptr);
  ~TSkinData();
  TSkinData(const TSkinData&) = delete;
  TSkinData& operator=(const TSkinData&) = delete;

  // Published properties.
  bool Active() const { return active_; }
  void SetActive(bool value);
  int DisableTag = 99;
  TSkinControlTypes SkinControls = kDefaultSkinControls;
  TSkinOptions Options = kDefaultSkinOptions;
  const std::vector<std::string>& Skin3rd() const { return skin3rd_; }
  void SetSkin3rd(const std::vector<std::string>& lines) { skin3rd_ = lines; }
  const std::string& SkinFile() const { return skinFile_; }
  // Stores the name and loads the file; for the main component the new skin reaches the skinned
  // windows (RefreshSkin). A file that is missing, cannot be read, or whose skin has no
  // description or cannot frame a window (SkinFrameProblem) changes nothing: the skin in use
  // stays, and the status says why.
  SkinLoadStatus SetSkinFile(const std::string& fileName);
  // At run time no stored skin is reported; a value written is ignored.
  std::string SkinStore() const { return "(none)"; }
  void SetSkinStore(const std::string&) {}
  TSkinFormType SkinFormtype = TSkinFormType::sfMainform;
  std::string Version() const { return kSkinDataVersion; }
  void SetVersion(const std::string&) {}
  bool MenuUpdate = true;
  bool MenuMerge = false;
  // Asked for each window class before a window is skinned (class name, var DoSkin).
  std::function<void(TSkinData& sender, const std::string& className, bool& doSkin)> OnFormSkin;
  std::function<void(TSkinData& sender)> OnSkinChanged;

  // Form streaming: BeginReading before the properties are set, ReadSkinStream for the stored
  // skin (int32 length, then the container), Loaded after everything is read.
  void BeginReading() { reading_ = true; }
  SkinLoadStatus ReadSkinStream(std::span<const uint8_t> stream);
  std::vector<uint8_t> WriteSkinStream() const;
  void Loaded();

  // Loads SkinBytes. The new skin is built apart and replaces the current one only when it is
  // complete; nothing is thrown.
  SkinLoadStatus LoadSkin();
  bool NoSkin() const { return noSkin_; }
  // The loaded skin; null while NoSkin.
  std::shared_ptr<const SkinElements> Skin() const { return noSkin_ ? nullptr : skin_; }
  void RefreshSkin();
  // The window-class filter applied before a window is skinned.
  void AllowFormSkin(const std::string& className, bool& doSkin);
  void DoSkinChanged();

  std::vector<uint8_t> SkinBytes;
  SkinEnvironment Environment;
  // The window of the form that owns the component (ChooseSkinData, sfOnlyThisForm).
  uintptr_t OwnerWindow = 0;
  bool OwnerIsForm = true;
  // Cleared for a moment while a window's menu changes.
  bool PaintNonClient = true;
  // The program's small icon on magenta, taken when the main component is loaded; the caption of
  // a window without an icon of its own shows it. Empty when the program has none.
  Image SmallIcon;

  void ForgetManager() {
    registered_ = false;
    manager_ = nullptr;
  }

 private:
  TSkinManage* manager_ = nullptr;
  bool registered_ = false;
  bool active_ = false;
  bool reading_ = false;
  bool noSkin_ = true;
  std::string skinFile_;
  std::vector<std::string> skin3rd_;
  std::shared_ptr<const SkinElements> skin_;
};

}  // namespace skin
