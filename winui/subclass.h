#pragma once
// Procedures put in front of a window's own, as the common controls' subclassing does, but with
// the chain kept in the process instead of in a window property: under Wine every property read
// is a round trip to the server, and the common controls read theirs twice per message. Used by
// the skin, which sits in front of nearly every window of a skinned program.
//
// The same rules: the newest procedure sees a message first and passes it on with
// DefSubclass(); a procedure is named by its address and id, and putting it on again only
// changes its data; one may take itself off while it handles a message (even WM_NCDESTROY);
// what is still on at WM_NCDESTROY comes off after it. Another procedure put in front of the
// window after ours (with SetWindowLongPtr or the common controls) stays in front: the chain
// then only leaves when the window is destroyed. GUI thread only.
#include <windows.h>

namespace winui {

using SubclassProc = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM, UINT_PTR id, DWORD_PTR data);

// Puts `proc` in front of the window's procedure (or gives it new data); false for no window.
bool SetSubclass(HWND window, SubclassProc proc, UINT_PTR id, DWORD_PTR data);
// Takes `proc` off the window; false when it was not on.
bool RemoveSubclass(HWND window, SubclassProc proc, UINT_PTR id);
// From inside a procedure of the chain: the next one's answer (in the end the window's own).
LRESULT DefSubclass(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// Whether `proc` is on the window (and its data).
bool GetSubclass(HWND window, SubclassProc proc, UINT_PTR id, DWORD_PTR* data = nullptr);
// How many procedures of the chain are on the window (0 for none); -1 when a procedure put in
// front of the window another way stands in front of the chain.
int SubclassCount(HWND window);

}  // namespace winui
