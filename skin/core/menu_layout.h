#pragma once
// The skinned menu bar and drop-down items without the window: where the bar's items go, how
// items measure, where glyph, caption and shortcut sit, which separators show, and how the
// tracking hook switches between the bar's drop-downs.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/core/image.h"
#include "skin/core/skin_elements.h"

namespace skin {

// One top-level item of the bar as the layout sees it.
struct MenuBarItem {
  bool Visible = true;
  bool Enabled = true;
  bool HasCaption = true;  // an empty caption is never hit
  int CaptionWidth = 0;    // measured in the menu font
};

struct MenuBarMetrics {
  int Width = 0, Height = 0;
  bool HasElement = false;  // the skin has a MenuBar element
  int LeftMargin = 0;       // the element's left and right margins
  int RightMargin = 0;
  bool RightToLeft = false;
};

// The x where the first item starts (for right to left: its right edge).
int MenuBarStart(const MenuBarMetrics& bar);
// Each item's cell in bar coordinates; an invisible item gets an empty rectangle, and so do an
// item that does not fit whole within the bar's width and every item after it.
std::vector<Rect> LayoutMenuBar(const MenuBarMetrics& bar, std::span<const MenuBarItem> items);
// The first item whose cell holds the point and whose caption is not empty; -1 when none.
int MenuBarItemAt(std::span<const Rect> cells, std::span<const MenuBarItem> items, int x, int y);
// The character after a single '&' of a caption ("&&" is a literal ampersand), 0 when none.
char16_t MenuAccelerator(std::u16string_view caption);
// The first visible, enabled item whose accelerator is `key` (ASCII letters in either case);
// -1 when none.
int FindMenuAccelerator(std::span<const MenuBarItem> items,
                        std::span<const std::u16string> captions, char16_t key);
// The bar's frame: 1 active, 2 inactive.
inline int MenuBarFrame(bool active) { return active ? 1 : 2; }

// The bar's background, width x height: the MenuBar element's frame (2 frames one above the
// other; nine-part when its Tile is 1, else three-part with its left and right margins as the
// ends), or the Menubar colour without the element. Captions go on it next.
Image ComposeMenuBar(const TDataSkinObject* element, int width, int height, bool active,
                     Colour menubar);

// Measuring. leftMargin: the MenuItem element's left margin, or 0 without the element.
struct ItemSize {
  int Width = 0, Height = 0;
};
// An item measured from its text alone.
ItemSize MeasureTextItem(int textWidth, int textHeight, bool textEmpty, int leftMargin);

// Drop-down item drawing: the frame of the 5-frame MenuItem strip.
inline int MenuItemFrame(bool selected) { return selected ? 4 : 1; }
inline constexpr int kMenuSeparatorFrame = 2;
// The popup window's border: item rectangles are offset by this in its cached background.
inline constexpr int kPopupBorder = 3;

// A drop-down item's picture over its background (the popup's cached picture or the Menu
// colour): the MenuItem element's frame (5 side by side, 4 selected, 1 otherwise), or for a
// separator frame 2 with its ends kept and its middle stretched, from the strip's bottom rows
// when the item is lower than the strip. Glyph and caption go on it next.
Image ComposeMenuItem(const TDataSkinObject& element, Image background, bool selected,
                      bool separator);

struct MenuItemContent {
  Rect Glyph;          // empty for a separator
  Rect TextBox;        // where the caption is laid out
  Rect Caption;        // the measured caption, centred vertically in TextBox
  Rect Shortcut;       // where the shortcut text goes (right-aligned, or left for mirrored menus)
  int SeparatorY = 0;  // the etched line of a separator
};
// glyphSize: 16, or the image list's width (at least 16 when checked).
MenuItemContent LayoutMenuItem(Rect r, int glyphSize, int leftMargin, bool rightToLeft,
                               bool separator, int captionWidth, int captionHeight);

// Separators of a drop-down: shown only between visible ordinary items, one per gap (the last of
// a run of separators stays). Returns the visibility of every item.
struct MenuEntry {
  bool Separator = false;
  bool Visible = true;
};
std::vector<bool> TidySeparators(std::span<const MenuEntry> entries);

// What opening a bar item does.
struct OpenDecision {
  bool PostCommand = false;  // let the program update or run the item
  bool Track = false;        // show its drop-down
};
OpenDecision DecideOpen(const MenuBarItem& item, bool hasSubMenu);

// The tracking hook's decisions while a drop-down of the bar is open.
enum class MenuSelection {
  None,            // nothing selected
  InOpenDropDown,  // an item directly in the open drop-down
  OpenDropDown,    // the drop-down itself
  Deeper,          // an item of a submenu
};
enum class MenuKey { Left, Right, Enter, Escape, Other };

struct HookAction {
  bool PostDown = false;  // select the first item of the new drop-down
  bool EndTracking = false;
  int SwitchTo = -1;   // the bar item to open instead (-1: none)
  bool ByKey = false;  // the switch was asked from the keyboard
};

class MenuTracker {
 public:
  // openIndex: the bar item whose drop-down is open; the cursor where it was at the opening.
  // selectFirst: the drop-down was opened from the keyboard, so its first item is selected; one
  // opened with the mouse shows nothing selected, as the system's bar does.
  MenuTracker(std::vector<MenuBarItem> items, int openIndex, int cursorX, int cursorY,
              bool selectFirst = true);

  // Keyboard in the menu loop. rightToLeft swaps left and right.
  HookAction OnKeyDown(MenuKey key, MenuSelection selection, bool selectedHasSubItems,
                       bool rightToLeft);
  // Alt pressed.
  HookAction OnAltKey();
  // Any other message of the menu loop (a timer's, say).
  HookAction OnOtherMessage() { return Begin(); }
  // A menu selection message; closing: the menu loop ends.
  HookAction OnMenuSelect(bool closing);
  // The mouse moved to a screen point; itemUnder is the bar item there (or -1).
  HookAction OnMouseMove(int screenX, int screenY, int itemUnder);

  bool Switching() const { return switching_; }

 private:
  HookAction Begin();
  HookAction Switch(HookAction action, int target);
  int Step(int from, int delta) const;

  std::vector<MenuBarItem> items_;
  int openIndex_ = -1;
  bool selectFirst_ = true;
  bool firstSeen_ = false;
  bool switching_ = false;
  int lastX_ = 0, lastY_ = 0;
};

// The next item along the bar from `from` by `delta` (wrapping) that can open: visible, enabled
// and with a caption; -1 when there is none.
int NextBarItem(std::span<const MenuBarItem> items, int from, int delta);

// Menu mode on the bar, entered by a tap on Alt: an item is highlighted and nothing runs until
// a key asks for it. Left and Right move along the bar, Enter opens the highlighted item (a
// command item runs), Down and Up open a drop-down, a letter opens the item it is the
// accelerator of, Escape and Alt leave; any other key is used up.
enum class BarKey { Left, Right, Down, Up, Enter, Escape, Alt, Letter, Other };
struct BarKeyAnswer {
  bool Leave = false;  // menu mode ends
  int Hot = -1;        // the item highlighted now (when not leaving)
  int Open = -1;       // the item to open (or run) once menu mode has ended
};
// hot: the highlighted item; hotHasDropDown: whether it opens a drop-down; accelerator: the
// item whose accelerator the letter is (-1 none).
BarKeyAnswer BarModeKey(std::span<const MenuBarItem> items, int hot, BarKey key,
                        bool hotHasDropDown, int accelerator, bool rightToLeft);

}  // namespace skin
