#include "winui/paint_batch.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "winui/combo_box.h"
#include "winui/control.h"
#include "winui/offscreen_bitmap.h"

namespace winui {
namespace {

thread_local TPaintBatch* openBatch = nullptr;

// An editable combo box shows its text in the edit inside it; that edit is what was invalidated.
HWND TextWindow(HWND window) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(window, &info) && info.hwndItem ? info.hwndItem : window;
}

// (Asked of windows of this thread: Wine answers these without the server.)
bool IsChildWindow(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0; }

// The window that holds `window` and is no child (the form).
HWND TopWindow(HWND window) {
  while (IsChildWindow(window)) {
    const HWND parent = GetParent(window);
    if (!parent) break;
    window = parent;
  }
  return window;
}

bool Holds(HWND outer, HWND window) {
  while (window && window != outer && IsChildWindow(window)) window = GetParent(window);
  return window == outer;
}

// `window`'s client area, or its whole window, in the client coordinates of `top`.
RECT RectIn(HWND window, HWND top, bool client) {
  RECT r;
  if (client) {
    GetClientRect(window, &r);
    MapWindowPoints(window, top, reinterpret_cast<POINT*>(&r), 2);
  } else {
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

// What shows of `r` (a rectangle of `window`, in `top`'s client coordinates) through the client
// areas of the windows that hold `window`.
RECT Showing(HWND window, HWND top, RECT r) {
  for (HWND p = window; p != top && IsChildWindow(p);) {
    p = GetParent(p);
    if (!p) break;
    const RECT c = RectIn(p, top, true);
    IntersectRect(&r, &r, &c);
  }
  return r;
}

// The bitmap a window's client painting goes into, as large as the largest so far. Kept for the
// thread: made for each batch, the context and the bitmap would ask the server about the display
// each time.
HDC Offscreen(int width, int height) {
  static thread_local TOffscreenBitmap offscreen;
  return offscreen.Grow(width, height) ? offscreen.Dc() : nullptr;
}

// One device context of a form's client area (children included), shared by the windows on it.
class TSurface {
 public:
  explicit TSurface(HWND top)
      : top_(top), dc_(GetDCEx(top, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS)) {}
  ~TSurface() {
    if (dc_) ReleaseDC(top_, dc_);
  }
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;
  bool Ok() const { return dc_ != nullptr; }
  HWND Top() const { return top_; }

  // Paints `window`'s client area as its own painting does (erased, then drawn) from its own
  // origin, which only its own device context has: into a copy of what the screen shows there
  // (what a painting that leaves pixels alone leaves), put back where it shows.
  bool PrintClient(HWND window) {
    const RECT client = RectIn(window, top_, true);
    const RECT part = Showing(window, top_, client);
    if (IsRectEmpty(&part)) return true;
    const int width = client.right - client.left, height = client.bottom - client.top;
    const HDC memory = Offscreen(width, height);
    if (!memory) return false;
    if (!BitBlt(memory, 0, 0, width, height, dc_, client.left, client.top, SRCCOPY)) return false;
    const int saved = SaveDC(memory);
    IntersectClipRect(memory, 0, 0, width, height);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
                 PRF_CLIENT | PRF_ERASEBKGND);
    RestoreDC(memory, saved);
    return BitBlt(dc_, part.left, part.top, part.right - part.left, part.bottom - part.top, memory,
                  part.left - client.left, part.top - client.top, SRCCOPY) != FALSE;
  }

  // The frame (border, scroll bars) drawn by the window itself, as the system's pass has it.
  void PaintFrame(HWND window) {
    const RECT whole = RectIn(window, top_, false), client = RectIn(window, top_, true);
    if (!EqualRect(&whole, &client)) SendMessageW(window, WM_NCPAINT, 1, 0);
  }

 private:
  HWND top_;
  HDC dc_;
};

// The windows of a window painted whole, in the order they are painted (each before those inside
// it), and those in it left to the system's pass (with what is inside them). Empty when it is
// left to the system whole: two of its windows overlap (the order of the layer's children is
// not the order on the screen), or the window itself paints in its own way.
struct TWholePlan {
  std::vector<HWND> painted;
  std::vector<HWND> left;
};

class TPlanner {
 public:
  explicit TPlanner(HWND focus) : focus_(focus) {}

  bool Add(TControl* control, TWholePlan& plan) {
    const HWND window = control->WindowHandle();
    if (!IsWindowVisible(window)) return true;  // not painted, nor validated
    if (window == focus_ || !control->PrintsLikePaint()) {
      plan.left.push_back(window);
      return true;
    }
    plan.painted.push_back(window);
    if (auto* combo = dynamic_cast<TCustomComboBox*>(control)) {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      const HWND item = GetComboBoxInfo(window, &info) ? info.hwndItem : nullptr;
      if (item && item != window && IsWindowVisible(item))
        (item == focus_ || item != combo->PrintableEdit() ? plan.left : plan.painted)
            .push_back(item);
    }
    std::vector<TControl*> children;
    control->ForEachChild([&](TControl* c) {
      if (c->HandleAllocated() && IsWindowVisible(c->WindowHandle())) children.push_back(c);
    });
    for (size_t i = 0; i < children.size(); ++i) {
      RECT a;
      GetWindowRect(children[i]->WindowHandle(), &a);
      for (size_t j = i + 1; j < children.size(); ++j) {
        RECT b, both;
        GetWindowRect(children[j]->WindowHandle(), &b);
        if (IntersectRect(&both, &a, &b)) return false;
      }
    }
    for (TControl* c : children)
      if (!Add(c, plan)) return false;
    return true;
  }

 private:
  HWND focus_;
};

// A window whose text changed can be painted through the form's context when none of the
// windows beside it overlaps it (the context of its own would leave out one in front of it).
bool StandsAlone(HWND window) {
  TControl* parent = FindControl(GetParent(window));
  if (!parent) return false;
  RECT mine;
  GetWindowRect(window, &mine);
  bool alone = true;
  parent->ForEachChild([&](TControl* c) {
    const HWND other = c->WindowHandle();
    RECT r, both;
    if (other && other != window && IsWindowVisible(other) && GetWindowRect(other, &r) &&
        IntersectRect(&both, &mine, &r))
      alone = false;
  });
  return alone;
}

// The painting of one window alone, through a context of its own.
// False when no context could be had (the window is left to the system's pass).
bool PrintAlone(HWND target) {
  HDC dc = GetDC(target);
  if (!dc) return false;
  SendMessageW(target, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  ReleaseDC(target, dc);
  ValidateRect(target, nullptr);
  return true;
}

}  // namespace

TPaintBatch::TPaintBatch() : outer_(openBatch) { openBatch = this; }

TPaintBatch::~TPaintBatch() {
  if (open_) Unlink();
}

bool TPaintBatch::Unlink() {
  open_ = false;
  openBatch = outer_;
  if (!outer_) return true;
  // A batch inside another paints with the outer one.
  outer_->changed_.insert(outer_->changed_.end(), changed_.begin(), changed_.end());
  outer_->whole_.insert(outer_->whole_.end(), whole_.begin(), whole_.end());
  return false;
}

bool TPaintBatch::Close() {
  if (!open_) return true;
  if (!Unlink()) return true;
  bool painted = true;
  const HWND focus = GetFocus();
  TPlanner planner(focus);
  std::vector<HWND> wholes;  // painted whole
  std::vector<TWholePlan> plans;
  for (HWND whole : whole_) {
    TControl* control = FindControl(whole);
    if (!control || !IsWindowVisible(whole) || !control->PrintsLikePaint() ||
        std::find(wholes.begin(), wholes.end(), whole) != wholes.end())
      continue;
    // A window around it that paints over its children would paint over it afterwards.
    bool clipped = true;
    for (HWND p = whole; IsChildWindow(p) && (p = GetParent(p));)
      clipped = clipped && (GetWindowLongW(p, GWL_STYLE) & WS_CLIPCHILDREN);
    TWholePlan plan;
    if (clipped && planner.Add(control, plan) && !plan.painted.empty()) {
      wholes.push_back(whole);
      plans.push_back(std::move(plan));
    }
  }
  // The windows painted through their form's context, and the region each form validates.
  struct TFormPainting {
    TSurface surface;
    HRGN painted = nullptr;
    explicit TFormPainting(HWND top) : surface(top) {}
  };
  std::vector<std::unique_ptr<TFormPainting>> forms;
  auto formOf = [&](HWND window) -> TFormPainting* {
    const HWND top = TopWindow(window);
    for (auto& f : forms)
      if (f->surface.Top() == top) return f->surface.Ok() ? f.get() : nullptr;
    forms.push_back(std::make_unique<TFormPainting>(top));
    return forms.back()->surface.Ok() ? forms.back().get() : nullptr;
  };
  for (size_t i = 0; i < wholes.size(); ++i) {
    TFormPainting* form = formOf(wholes[i]);
    if (!form) {
      painted = false;  // left invalid: the system's pass paints it
      continue;
    }
    for (HWND window : plans[i].painted) {
      form->surface.PaintFrame(window);
      if (!form->surface.PrintClient(window)) {
        plans[i].left.push_back(window);
        painted = false;
      }
    }
    RedrawWindow(wholes[i], nullptr, nullptr,
                 RDW_VALIDATE | RDW_NOFRAME | RDW_NOERASE | RDW_ALLCHILDREN);
    for (HWND window : plans[i].left)
      RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  for (HWND window : changed_) {
    const HWND target = TextWindow(window);
    if (target == focus || !IsWindow(target) || !IsWindowVisible(target)) continue;
    if (std::any_of(wholes.begin(), wholes.end(), [&](HWND whole) { return Holds(whole, target); }))
      continue;  // painted with the window around it
    const bool alone = StandsAlone(window);
    TFormPainting* form = alone ? formOf(target) : nullptr;
    if (!form || !form->surface.PrintClient(target)) {
      // Through its own context instead; that the form's could not be used is reported.
      if (!PrintAlone(target) || alone) painted = false;
      continue;
    }
    const RECT client = RectIn(target, form->surface.Top(), true);
    const HRGN area = CreateRectRgnIndirect(&client);
    if (!form->painted) {
      form->painted = area;
    } else {
      CombineRgn(form->painted, form->painted, area, RGN_OR);
      DeleteObject(area);
    }
  }
  // The windows painted through a form's context are validated in one request per form.
  for (auto& f : forms) {
    if (!f->painted) continue;
    RedrawWindow(f->surface.Top(), nullptr, f->painted, RDW_VALIDATE | RDW_ALLCHILDREN);
    DeleteObject(f->painted);
  }
  return painted;
}

void TPaintBatch::TextChanged(HWND window) {
  if (!openBatch || !window) return;
  auto& changed = openBatch->changed_;
  if (std::find(changed.begin(), changed.end(), window) == changed.end()) changed.push_back(window);
}

void TPaintBatch::PaintWhole(HWND window) {
  if (openBatch && window) openBatch->whole_.push_back(window);
}

}  // namespace winui
