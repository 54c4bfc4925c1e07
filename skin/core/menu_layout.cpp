#include "skin/core/menu_layout.h"

#include <algorithm>

#include "skin/core/primitives.h"

namespace skin {

int MenuBarStart(const MenuBarMetrics& bar) {
  if (!bar.HasElement) return 6;
  // The element's margins are its tiling ends; the items start past them.
  int start = bar.RightToLeft ? bar.RightMargin + 8 : bar.LeftMargin + 4;
  if (bar.Width < start) start = 12;
  return start;
}

std::vector<Rect> LayoutMenuBar(const MenuBarMetrics& bar, std::span<const MenuBarItem> items) {
  std::vector<Rect> cells(items.size());
  const int start = MenuBarStart(bar);
  int x = bar.RightToLeft ? bar.Width - start : start;
  // An item that does not fit whole would be cut at the window's border: it and the items after
  // it are left out of the bar (the keyboard still reaches them).
  bool full = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuBarItem& item = items[i];
    if (!item.Visible || full) continue;
    int width = item.CaptionWidth > 0 ? item.CaptionWidth + 10 : 0;
    const Rect cell = bar.RightToLeft ? Rect{x - width, 0, x, bar.Height - 1}
                                      : Rect{x, 0, x + width, bar.Height - 1};
    if (cell.Left < 0 || cell.Right > bar.Width) {
      full = true;
      continue;
    }
    cells[i] = cell;
    x += bar.RightToLeft ? -width : width;
  }
  return cells;
}

int MenuBarItemAt(std::span<const Rect> cells, std::span<const MenuBarItem> items, int x, int y) {
  size_t n = std::min(cells.size(), items.size());
  for (size_t i = 0; i < n; ++i) {
    const Rect& c = cells[i];
    if (items[i].Visible && items[i].HasCaption && x >= c.Left && x < c.Right && y >= c.Top &&
        y < c.Bottom)
      return int(i);
  }
  return -1;
}

Image ComposeMenuBar(const TDataSkinObject* element, int width, int height, bool active,
                     Colour menubar) {
  Image bar(width, height, menubar);
  if (bar.Empty() || !element || element->Bitmap.Empty()) return bar;
  const Rect all{0, 0, width, height};
  const int frame = MenuBarFrame(active);
  if (element->Tile == 1)
    DrawNinePart(bar, all, element->Bitmap, true, false, false, 2, frame, element->GetMargins());
  else
    DrawThreePart(bar, all, element->Bitmap, true, false, 2, frame, element->GetMargins());
  return bar;
}

Image ComposeMenuItem(const TDataSkinObject& element, Image background, bool selected,
                      bool separator) {
  const int w = background.Width(), h = background.Height();
  if (background.Empty() || element.Bitmap.Empty()) return background;
  const Image& strip = element.Bitmap;
  if (!separator) {
    DrawNinePart(background, {0, 0, w, h}, strip, false, element.Tile == 1, element.Trans == 1, 5,
                 MenuItemFrame(selected), element.GetMargins());
    return background;
  }
  Rect f = StripFrame(strip, false, 5, kMenuSeparatorFrame);
  if (h < f.Height()) f.Top = f.Bottom - h;  // a low item shows the strip's bottom rows
  const int left = std::clamp(element.LeftWidth, 0, f.Width());
  const int right = std::clamp(element.RightWidth, 0, f.Width() - left);
  Image piece(w, h, kMagenta);
  if (w >= left + right) {
    StretchCopy(piece, {0, 0, left, h}, strip, {f.Left, f.Top, f.Left + left, f.Bottom});
    StretchCopy(piece, {left, 0, w - right, h}, strip,
                {f.Left + left, f.Top, f.Right - right, f.Bottom});
    StretchCopy(piece, {w - right, 0, w, h}, strip, {f.Right - right, f.Top, f.Right, f.Bottom});
  } else {
    StretchCopy(piece, {0, 0, w, h}, strip, f);  // too narrow for the ends: the frame squeezed
  }
  TransparentBlit(background, {0, 0, w, h}, piece);
  return background;
}

char16_t MenuAccelerator(std::u16string_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] != u'&') return caption[i + 1];
    ++i;  // "&&"
  }
  return 0;
}

namespace {
char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }
}  // namespace

int FindMenuAccelerator(std::span<const MenuBarItem> items,
                        std::span<const std::u16string> captions, char16_t key) {
  if (key == 0) return -1;
  size_t n = std::min(items.size(), captions.size());
  for (size_t i = 0; i < n; ++i) {
    if (!items[i].Visible || !items[i].Enabled) continue;
    char16_t a = MenuAccelerator(captions[i]);
    if (a != 0 && FoldAscii(a) == FoldAscii(key)) return int(i);
  }
  return -1;
}

ItemSize MeasureTextItem(int textWidth, int textHeight, bool textEmpty, int leftMargin) {
  return {textWidth + 26 + std::max(leftMargin, 0), textEmpty ? 8 : textHeight + 4};
}

MenuItemContent LayoutMenuItem(Rect r, int glyphSize, int leftMargin, bool rightToLeft,
                               bool separator, int captionWidth, int captionHeight) {
  MenuItemContent out;
  const int g = glyphSize;
  const int margin = std::max(leftMargin, 0);
  if (rightToLeft) {
    int right = r.Right - 1 - margin;
    out.Glyph = separator ? Rect{right, r.Top + 1, right, r.Top + 1}
                          : Rect{right - g, r.Top + 1, right, r.Top + 1 + g};
    int glyphLeft = separator ? right : right - g;
    out.TextBox = {r.Left + 1, r.Top, glyphLeft - 3, r.Bottom};
    int top = out.TextBox.Top + (out.TextBox.Height() - captionHeight) / 2;
    out.Caption = {out.TextBox.Right - captionWidth, top, out.TextBox.Right, top + captionHeight};
    out.Shortcut = {r.Left + 11, r.Top, out.TextBox.Right, r.Bottom};
  } else {
    int left = r.Left + 1 + margin;
    out.Glyph = separator ? Rect{left, r.Top + 1, left, r.Top + 1}
                          : Rect{left, r.Top + 1, left + g, r.Top + 1 + g};
    out.TextBox = {out.Glyph.Right + 3, r.Top, r.Right - 1, r.Bottom};
    int top = out.TextBox.Top + (out.TextBox.Height() - captionHeight) / 2;
    out.Caption = {out.TextBox.Left, top, out.TextBox.Left + captionWidth, top + captionHeight};
    out.Shortcut = {out.Caption.Right, r.Top, out.TextBox.Right - 10, r.Bottom};
  }
  out.SeparatorY = r.Top + 4;
  return out;
}

std::vector<bool> TidySeparators(std::span<const MenuEntry> entries) {
  std::vector<bool> shown(entries.size());
  bool itemBefore = false;
  for (size_t i = 0; i < entries.size(); ++i) {
    const MenuEntry& e = entries[i];
    if (!e.Separator) {
      shown[i] = e.Visible;
      itemBefore = itemBefore || e.Visible;
      continue;
    }
    // The next thing that counts after this separator: another separator, or a visible item.
    bool itemNext = false;
    for (size_t j = i + 1; j < entries.size(); ++j) {
      if (entries[j].Separator) break;
      if (entries[j].Visible) {
        itemNext = true;
        break;
      }
    }
    shown[i] = itemBefore && itemNext;
  }
  return shown;
}

OpenDecision DecideOpen(const MenuBarItem& item, bool hasSubMenu) {
  if (!item.Visible || !item.Enabled) return {};
  return {true, hasSubMenu};
}

MenuTracker::MenuTracker(std::vector<MenuBarItem> items, int openIndex, int cursorX, int cursorY,
                         bool selectFirst)
    : items_(std::move(items)),
      openIndex_(openIndex),
      selectFirst_(selectFirst),
      lastX_(cursorX),
      lastY_(cursorY) {}

HookAction MenuTracker::Begin() {
  HookAction action;
  if (!firstSeen_) {
    firstSeen_ = true;
    action.PostDown = selectFirst_;
  }
  return action;
}

int NextBarItem(std::span<const MenuBarItem> items, int from, int delta) {
  const int n = int(items.size());
  if (n == 0) return -1;
  int i = from;
  for (int tries = 0; tries < n; ++tries) {
    i = ((i + delta) % n + n) % n;
    const MenuBarItem& item = items[size_t(i)];
    // Switching to an item that opens nothing would close the menu for good.
    if (item.Visible && item.Enabled && item.HasCaption) return i;
  }
  return -1;
}

int MenuTracker::Step(int from, int delta) const { return NextBarItem(items_, from, delta); }

HookAction MenuTracker::Switch(HookAction action, int target) {
  if (target >= 0 && target != openIndex_) {
    switching_ = true;
    action.SwitchTo = target;
  }
  return action;
}

HookAction MenuTracker::OnKeyDown(MenuKey key, MenuSelection selection, bool selectedHasSubItems,
                                  bool rightToLeft) {
  HookAction action = Begin();
  if (rightToLeft && (key == MenuKey::Left || key == MenuKey::Right))
    key = key == MenuKey::Left ? MenuKey::Right : MenuKey::Left;
  switch (key) {
    case MenuKey::Enter:
    case MenuKey::Escape:
      switching_ = false;
      return action;
    case MenuKey::Left:
      // Within a submenu the system moves back a level itself.
      if (selection == MenuSelection::Deeper) return action;
      action.ByKey = true;
      return Switch(action, Step(openIndex_, -1));
    case MenuKey::Right:
      if (selectedHasSubItems) return action;  // the system opens the submenu
      action.ByKey = true;
      return Switch(action, Step(openIndex_, +1));
    case MenuKey::Other:
      return action;
  }
  return action;
}

HookAction MenuTracker::OnAltKey() {
  HookAction action = Begin();
  action.EndTracking = true;
  return action;
}

HookAction MenuTracker::OnMenuSelect(bool closing) {
  HookAction action = Begin();
  if (closing) {
    action.EndTracking = !switching_;
    return action;
  }
  switching_ = false;
  return action;
}

HookAction MenuTracker::OnMouseMove(int screenX, int screenY, int itemUnder) {
  HookAction action = Begin();
  if (screenX == lastX_ && screenY == lastY_) return action;
  lastX_ = screenX;
  lastY_ = screenY;
  if (itemUnder < 0 || size_t(itemUnder) >= items_.size()) return action;
  const MenuBarItem& item = items_[size_t(itemUnder)];
  if (!item.Visible || !item.Enabled || !item.HasCaption) return action;
  return Switch(action, itemUnder);
}

BarKeyAnswer BarModeKey(std::span<const MenuBarItem> items, int hot, BarKey key,
                        bool hotHasDropDown, int accelerator, bool rightToLeft) {
  BarKeyAnswer a;
  a.Hot = hot;
  if (rightToLeft && (key == BarKey::Left || key == BarKey::Right))
    key = key == BarKey::Left ? BarKey::Right : BarKey::Left;
  switch (key) {
    case BarKey::Left:
    case BarKey::Right: {
      const int next = NextBarItem(items, hot, key == BarKey::Left ? -1 : +1);
      if (next >= 0) a.Hot = next;
      return a;
    }
    case BarKey::Enter:
      a.Leave = true;
      a.Open = hot;
      return a;
    case BarKey::Down:
    case BarKey::Up:
      // A command item runs only when asked with Enter.
      if (hotHasDropDown) {
        a.Leave = true;
        a.Open = hot;
      }
      return a;
    case BarKey::Letter:
      if (accelerator >= 0) {
        a.Leave = true;
        a.Open = accelerator;
      }
      return a;
    case BarKey::Escape:
    case BarKey::Alt:
      a.Leave = true;
      return a;
    case BarKey::Other:
      return a;
  }
  return a;
}

}  // namespace skin
