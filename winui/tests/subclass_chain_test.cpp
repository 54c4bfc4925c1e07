// Procedures put in front of a window through the chain the process keeps (the skin's way in):
// the order they see a message, passing it on or answering it, coming off while a message is on
// its way, at the window's destruction, and next to the common controls' own subclassing.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "winui/subclass.h"

namespace winui {
namespace {

constexpr UINT kProbe = WM_APP + 1;    // each procedure writes its name and passes it on
constexpr UINT kAnswer = WM_APP + 2;   // "b" answers 7 without passing it on
constexpr UINT kTwice = WM_APP + 3;    // "b" passes it on twice and adds the answers
constexpr UINT kTakeOff = WM_APP + 4;  // "b" takes itself off, then passes it on
constexpr UINT kNested = WM_APP + 5;   // "c" takes "a" off, sends kProbe, passes it on

struct Log {
  std::vector<std::string> calls;
  std::string Joined() const {
    std::string s;
    for (const auto& c : calls) s += c + " ";
    return s;
  }
};

Log* gLog = nullptr;
int gDestroyed = 0;

LRESULT CALLBACK Original(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == kProbe || msg == kAnswer || msg == kTwice || msg == kTakeOff || msg == kNested) {
    gLog->calls.push_back("own");
    return 1;
  }
  return DefWindowProcW(h, msg, w, l);
}

LRESULT CALLBACK Named(HWND h, UINT msg, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR data) {
  const std::string name(1, static_cast<char>(id));
  if (msg == WM_NCDESTROY) {
    gLog->calls.push_back(name + ":destroy");
    ++gDestroyed;
    return DefSubclass(h, msg, w, l);
  }
  if (msg < WM_APP) return DefSubclass(h, msg, w, l);
  gLog->calls.push_back(name + (data ? std::to_string(data) : ""));
  if (name == "b" && msg == kAnswer) return 7;
  if (name == "b" && msg == kTwice) return DefSubclass(h, msg, w, l) + DefSubclass(h, msg, w, l);
  if (name == "b" && msg == kTakeOff) {
    EXPECT_TRUE(RemoveSubclass(h, Named, 'b'));
  }
  if (name == "c" && msg == kNested) {
    EXPECT_TRUE(RemoveSubclass(h, Named, 'a'));
    SendMessageW(h, kProbe, 0, 0);
  }
  return DefSubclass(h, msg, w, l);
}

LRESULT CALLBACK Common(HWND h, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
  if (msg == kProbe) gLog->calls.push_back("common");
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(h, Common, 1);
  return DefSubclassProc(h, msg, w, l);
}

class SubclassChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog = &log;
    gDestroyed = 0;
    WNDCLASSW wc{};
    wc.lpfnWndProc = Original;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SubclassChainTest";
    RegisterClassW(&wc);
    window = CreateWindowExW(0, L"SubclassChainTest", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                             nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    if (IsWindow(window)) DestroyWindow(window);
    gLog = nullptr;
  }
  std::string Probe(UINT msg = kProbe, LRESULT* result = nullptr) {
    log.calls.clear();
    const LRESULT r = SendMessageW(window, msg, 0, 0);
    if (result) *result = r;
    return log.Joined();
  }
  WNDPROC Proc() const {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  }
  Log log;
  HWND window = nullptr;
};

TEST_F(SubclassChainTest, NewestFirstPassingOnOrAnsweringAndTheOwnProcedureBackWhenAllAreOff) {
  ASSERT_TRUE(SetSubclass(window, Named, 'a', 0));
  ASSERT_TRUE(SetSubclass(window, Named, 'b', 0));
  ASSERT_TRUE(SetSubclass(window, Named, 'c', 0));
  EXPECT_EQ(Probe(), "c b a own ");

  LRESULT result = 0;
  EXPECT_EQ(Probe(kAnswer, &result), "c b ");
  EXPECT_EQ(result, 7);
  // Passed on twice from one procedure: the same next one both times.
  EXPECT_EQ(Probe(kTwice, &result), "c b a own a own ");
  EXPECT_EQ(result, 2);

  // Put on again: only its data changes, its place stays.
  ASSERT_TRUE(SetSubclass(window, Named, 'a', 5));
  DWORD_PTR data = 0;
  EXPECT_TRUE(GetSubclass(window, Named, 'a', &data));
  EXPECT_EQ(data, 5u);
  EXPECT_EQ(Probe(), "c b a5 own ");

  EXPECT_TRUE(RemoveSubclass(window, Named, 'b'));
  EXPECT_FALSE(RemoveSubclass(window, Named, 'b'));
  EXPECT_FALSE(GetSubclass(window, Named, 'b'));
  EXPECT_EQ(Probe(), "c a5 own ");
  EXPECT_TRUE(RemoveSubclass(window, Named, 'a'));
  EXPECT_TRUE(RemoveSubclass(window, Named, 'c'));
  EXPECT_EQ(Proc(), Original);
  EXPECT_EQ(Probe(), "own ");
  EXPECT_FALSE(SetSubclass(nullptr, Named, 'a', 0));
}

TEST_F(SubclassChainTest, ProceduresComeOffWhileAMessageIsOnItsWay) {
  ASSERT_TRUE(SetSubclass(window, Named, 'a', 0));
  ASSERT_TRUE(SetSubclass(window, Named, 'b', 0));
  ASSERT_TRUE(SetSubclass(window, Named, 'c', 0));
  // "b" takes itself off and still passes the message on.
  EXPECT_EQ(Probe(kTakeOff), "c b a own ");
  EXPECT_EQ(Probe(), "c a own ");
  // "c" takes "a" off and sends another message before passing its own on: neither reaches "a".
  EXPECT_EQ(Probe(kNested), "c c own own ");
  EXPECT_EQ(Probe(), "c own ");
  EXPECT_TRUE(RemoveSubclass(window, Named, 'c'));
  EXPECT_EQ(Proc(), Original);
}

TEST_F(SubclassChainTest, WhatIsStillOnSeesTheDestructionAndLeaves) {
  ASSERT_TRUE(SetSubclass(window, Named, 'a', 0));
  ASSERT_TRUE(SetSubclass(window, Named, 'b', 0));
  log.calls.clear();
  DestroyWindow(window);
  EXPECT_EQ(log.Joined(), "b:destroy a:destroy ");
  EXPECT_FALSE(GetSubclass(window, Named, 'a'));
  EXPECT_FALSE(RemoveSubclass(window, Named, 'a'));
}

TEST_F(SubclassChainTest, TheCommonControlsSubclassingInFrontOrBehindKeepsItsPlace) {
  // The common controls' procedure first, ours in front of it.
  ASSERT_TRUE(SetWindowSubclass(window, Common, 1, 0));
  ASSERT_TRUE(SetSubclass(window, Named, 'a', 0));
  EXPECT_EQ(Probe(), "a common own ");
  EXPECT_TRUE(RemoveSubclass(window, Named, 'a'));
  EXPECT_EQ(Probe(), "common own ");
  ASSERT_TRUE(RemoveWindowSubclass(window, Common, 1));
  EXPECT_EQ(Proc(), Original);

  // Ours first, the common controls' in front: it stays there, and ours coming off leaves the
  // message path whole until the window is destroyed.
  DestroyWindow(window);
  window = CreateWindowExW(0, L"SubclassChainTest", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(SetSubclass(window, Named, 'a', 0));
  ASSERT_TRUE(SetWindowSubclass(window, Common, 1, 0));
  EXPECT_EQ(Probe(), "common a own ");
  EXPECT_TRUE(RemoveSubclass(window, Named, 'a'));
  EXPECT_EQ(Probe(), "common own ");
  ASSERT_TRUE(SetSubclass(window, Named, 'b', 0));
  EXPECT_EQ(Probe(), "common b own ");
  log.calls.clear();
  DestroyWindow(window);
  EXPECT_EQ(log.Joined(), "b:destroy ");
}

}  // namespace
}  // namespace winui
