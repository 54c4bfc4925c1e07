#pragma once
// Skinned tab strips. The tab control keeps its own behaviour and painting; after each paint the
// skin composes the strip from the "Tabs" picture (always as if the tabs were on top, then turned
// for side tabs), copies it over the control's tabs around any child window such as the scroll
// arrows of many tabs, and draws the page border from the "Border" picture. Tabs can carry close
// boxes; a click on one asks the form (WM_SKIN_TABCLOSE) and frees the page afterwards.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/core/skin_elements.h"
#include "skin/core/tab_transform.h"

namespace skin::win {

// The pictures and colours of a tab strip. Without the Tabs picture nothing is skinned.
struct TabSkin {
  TDataSkinObject Tabs;  // "Tabs": 5 frames, margins, Trans, Tile, NormalColour2/MouseOverColour2
  Image Border;          // its "Border" picture: the page border
  uint32_t Face = SysColour(15);     // "ButtonFace"
  uint32_t CloseBox = Rgb(0, 0, 0);  // the close boxes' lines

  static TabSkin FromElements(const SkinElements& skin);
};

// The tag that asks for close boxes on a page control's tabs (tabs on top only).
inline constexpr int kCloseBoxesTag = 7777;

struct TabSkinOptions {
  // Close boxes on tabs on top (a page control that asks for them). A closed tab is deleted
  // with TCM_DELETEITEM once the click has been handled; a page control frees its sheet then.
  bool CloseBoxes = false;
  // The window asked with WM_SKIN_TABCLOSE; none: the tab control's top-level window.
  HWND Form = nullptr;
};

// The skin of one tab control ("SysTabControl32", or a page control's window). Owned by the
// window from Attach until Detach or the window's end (AttachTabSkin / DetachTabSkin).
class TSkinTab {
 public:
  static constexpr const wchar_t* kPropName = L"NlTabSkin";

  TSkinTab(HWND window, std::shared_ptr<const TabSkin> skin, TabSkinOptions options = {});
  ~TSkinTab();
  TSkinTab(const TSkinTab&) = delete;
  TSkinTab& operator=(const TSkinTab&) = delete;

  bool Attach();
  void Detach();
  static TSkinTab* FromWindow(HWND window);

  // A new skin: the pictures are prepared again and the control repainted.
  void SkinChanged(std::shared_ptr<const TabSkin> skin);
  TabPosition Position() const { return position_; }
  // Each tab's close box as last painted, client coordinates (empty where none).
  const std::vector<Rect>& CloseRects() const { return closeRects_; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& destroyed);
  void PrepareBitmaps();
  void DrawControl(HDC dc);
  // Whether the skin's pictures cover the whole control (strip and page border), so that the
  // control's own painting, drawn over at once, can be left out.
  bool DrawsWhole() const;
  void PaintWhole(HDC dc);
  // True when the press was on a close box (the message is then consumed).
  bool ClickCloseBox(LPARAM lParam);

  HWND window_;
  std::shared_ptr<const TabSkin> skin_;
  TabSkinOptions options_;
  bool attached_ = false;
  TabPosition position_ = TabPosition::Top;
  Image tabPicture_, borderPicture_;
  std::vector<Rect> closeRects_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

bool AttachTabSkin(HWND window, const SkinElements& skin, TabSkinOptions options = {});
bool AttachTabSkin(HWND window, const TabSkin& skin, TabSkinOptions options = {});
void DetachTabSkin(HWND window);

// What the skin needs to know of an old-style tab set, whose tabs hang at the bottom; the class
// layer's object answers it.
struct TabSetFacts {
  std::vector<std::wstring> Captions;
  int FirstVisible = 0;
  int Current = -1;
  int StartMargin = 5, EndMargin = 5;
  HFONT Font = nullptr;
};

// The skin of a tab set: tabs laid out from the start margin, each its caption's width + 9, a
// tab that does not fit left out, drawn from the Tabs picture turned upside down.
class TSkinTab31 {
 public:
  static constexpr const wchar_t* kPropName = L"NlTabSetSkin";

  TSkinTab31(HWND window, std::shared_ptr<const TabSkin> skin, std::function<TabSetFacts()> facts);
  ~TSkinTab31();
  TSkinTab31(const TSkinTab31&) = delete;
  TSkinTab31& operator=(const TSkinTab31&) = delete;

  bool Attach();
  void Detach();
  static TSkinTab31* FromWindow(HWND window);
  void SkinChanged(std::shared_ptr<const TabSkin> skin);
  // The tabs as last painted (client coordinates; empty: left out).
  const std::vector<Rect>& TabRects() const { return tabRects_; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
  void PrepareBitmap();
  void DrawControl(HDC dc);

  HWND window_;
  std::shared_ptr<const TabSkin> skin_;
  std::function<TabSetFacts()> facts_;
  bool attached_ = false;
  Image tabPicture_;
  std::vector<Rect> tabRects_;
};

bool AttachTabSetSkin(HWND window, const TabSkin& skin, std::function<TabSetFacts()> facts);
void DetachTabSetSkin(HWND window);

}  // namespace skin::win
