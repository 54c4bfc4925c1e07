#include "winui/subclass.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace winui {

namespace {

struct Entry {
  SubclassProc proc;
  UINT_PTR id;
  DWORD_PTR data;
  bool removed;  // taken off while a message was on its way; dropped when none is
};

struct Chain {
  WNDPROC original = nullptr;  // the procedure the chain was put in front of
  std::vector<Entry> entries;  // oldest first
  int running = 0;             // messages of this window being handled
  bool destroyed = false;      // WM_NCDESTROY went through
};

std::unordered_map<HWND, std::unique_ptr<Chain>>& Chains() {
  static std::unordered_map<HWND, std::unique_ptr<Chain>> chains;
  return chains;
}

Chain* FindChain(HWND window) {
  const auto it = Chains().find(window);
  return it == Chains().end() ? nullptr : it->second.get();
}

// A message on its way through a chain: the entries below `next` have not seen it yet. Frames
// of nested messages link to the one they interrupted.
struct Frame {
  HWND window;
  Chain* chain;
  size_t next;
  Frame* outer;
};
thread_local Frame* gTop = nullptr;

LRESULT CALLBACK ChainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Drops what was taken off; the chain leaves once empty or its window destroyed. The window
// gets its own procedure back unless another was put in front of the chain since.
void Tidy(HWND window, Chain* chain) {
  std::erase_if(chain->entries, [](const Entry& e) { return e.removed; });
  if (!chain->entries.empty() && !chain->destroyed) return;
  const bool inFront =
      reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == ChainProc;
  if (inFront) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->original));
  if (inFront || chain->destroyed) Chains().erase(window);
}

LRESULT CallNext(Frame* frame, UINT msg, WPARAM wParam, LPARAM lParam) {
  const size_t start = frame->next;
  for (size_t i = start; i-- > 0;) {
    const Entry entry = frame->chain->entries[i];  // the vector may grow during the call
    if (entry.removed) continue;
    frame->next = i;
    const LRESULT result = entry.proc(frame->window, msg, wParam, lParam, entry.id, entry.data);
    // A second call from the same procedure reaches the same next one.
    frame->next = start;
    return result;
  }
  return CallWindowProcW(frame->chain->original, frame->window, msg, wParam, lParam);
}

LRESULT CALLBACK ChainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  Chain* chain = FindChain(window);
  if (!chain) return DefWindowProcW(window, msg, wParam, lParam);
  Frame frame{window, chain, chain->entries.size(), gTop};
  struct Scope {
    Frame& frame;
    Scope(Frame& f) : frame(f) {
      gTop = &frame;
      ++frame.chain->running;
    }
    ~Scope() {
      gTop = frame.outer;
      --frame.chain->running;
    }
  };
  LRESULT result;
  {
    Scope scope(frame);
    result = CallNext(&frame, msg, wParam, lParam);
  }
  if (msg == WM_NCDESTROY) chain->destroyed = true;
  if (chain->running == 0) Tidy(window, chain);
  return result;
}

Entry* FindEntry(Chain* chain, SubclassProc proc, UINT_PTR id) {
  for (Entry& e : chain->entries)
    if (!e.removed && e.proc == proc && e.id == id) return &e;
  return nullptr;
}

}  // namespace

bool SetSubclass(HWND window, SubclassProc proc, UINT_PTR id, DWORD_PTR data) {
  if (!proc || !IsWindow(window)) return false;
  Chain* chain = FindChain(window);
  if (!chain) {
    auto made = std::make_unique<Chain>();
    made->original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChainProc)));
    if (!made->original) return false;
    chain = made.get();
    Chains()[window] = std::move(made);
  }
  if (Entry* e = FindEntry(chain, proc, id))
    e->data = data;
  else
    chain->entries.push_back({proc, id, data, false});
  return true;
}

bool RemoveSubclass(HWND window, SubclassProc proc, UINT_PTR id) {
  Chain* chain = FindChain(window);
  if (!chain) return false;
  Entry* e = FindEntry(chain, proc, id);
  if (!e) return false;
  e->removed = true;
  if (chain->running == 0) Tidy(window, chain);
  return true;
}

LRESULT DefSubclass(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  for (Frame* f = gTop; f; f = f->outer)
    if (f->window == window) return CallNext(f, msg, wParam, lParam);
  if (Chain* chain = FindChain(window))
    return CallWindowProcW(chain->original, window, msg, wParam, lParam);
  return DefWindowProcW(window, msg, wParam, lParam);
}

bool GetSubclass(HWND window, SubclassProc proc, UINT_PTR id, DWORD_PTR* data) {
  Chain* chain = FindChain(window);
  const Entry* e = chain ? FindEntry(chain, proc, id) : nullptr;
  if (e && data) *data = e->data;
  return e != nullptr;
}

int SubclassCount(HWND window) {
  Chain* chain = FindChain(window);
  if (!chain) return 0;
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) != ChainProc) return -1;
  return static_cast<int>(std::count_if(chain->entries.begin(), chain->entries.end(),
                                        [](const Entry& e) { return !e.removed; }));
}

}  // namespace winui
