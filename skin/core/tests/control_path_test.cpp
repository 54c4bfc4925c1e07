#include "skin/core/control_path.h"

#include <gtest/gtest.h>

#include <string>

namespace skin {
namespace {

// Records what the path does, in order.
class FakeControl : public ControlMessagePath {
 public:
  std::string log;
  void Send(unsigned msg, intptr_t wParam = 0) {
    ControlMessage m{msg, wParam, 0, 0};
    Handle(m, [this](ControlMessage& own) {
      log += "own ";
      own.Result = 0;
    });
    lastResult = m.Result;
  }
  intptr_t lastResult = -1;

 protected:
  void RefreshControl() override { log += "refresh "; }
  void PaintFrame(intptr_t dc) override { log += "paint(" + std::to_string(dc) + ") "; }
  void RestoreControl() override { log += "restore "; }
};

constexpr unsigned kPaint = 0x000F, kSetText = 0x000C, kNcDestroy = 0x0082, kSize = 0x0005;

TEST(ControlPathTest, SkinOverTheControlsOwnHandling) {
  struct Case {
    const char* what;
    unsigned msg;
    intptr_t wParam;
    const char* log;
  } cases[] = {
      {"paint draws over the control", kPaint, 77, "own paint(77) "},
      {"text change repaints", kSetText, 0, "own refresh "},
      {"focus", 0x0007, 0, "own refresh "},
      {"enabled changed", 0xB00C, 0, "own refresh "},
      {"other messages pass", kSize, 0, "own "},
      {"query answered by the skin", ControlMessagePath::kSkinQuery, 0, ""},
      {"switching off reaches nobody", ControlMessagePath::kSkinControl, 0, ""},
  };
  for (const Case& c : cases) {
    FakeControl f;
    f.Send(c.msg, c.wParam);
    EXPECT_EQ(f.log, c.log) << c.what;
  }
  FakeControl q;
  q.Send(ControlMessagePath::kSkinQuery);
  EXPECT_EQ(q.lastResult, 1);
}

TEST(ControlPathTest, SwitchedOffTheControlIsOnItsOwn) {
  FakeControl f;
  f.Send(ControlMessagePath::kSkinControl, -5);  // signed: negative is off
  EXPECT_FALSE(f.SkinOn());
  f.Send(kPaint);
  f.Send(ControlMessagePath::kSkinQuery);
  EXPECT_EQ(f.lastResult, 0);  // the control's own answer
  EXPECT_EQ(f.log, "own own ");
  f.log.clear();
  f.Send(ControlMessagePath::kSkinControl, 1);
  EXPECT_EQ(f.log, "refresh ");
  f.Send(ControlMessagePath::kSkinControl, 1);  // already on: no second repaint
  EXPECT_EQ(f.log, "refresh ");
  f.Send(kPaint, 3);
  EXPECT_EQ(f.log, "refresh own paint(3) ");
}

TEST(ControlPathTest, DestroyedControlSeesItsLastMessageFirst) {
  FakeControl f;
  f.SetStatus(ControlMessagePath::kAttached);
  f.Send(kNcDestroy);
  EXPECT_EQ(f.log, "own restore ");
  EXPECT_EQ(f.Status(), ControlMessagePath::kDestroyed);
  f.log.clear();
  f.Send(kPaint);  // whatever still arrives goes to the control alone
  EXPECT_EQ(f.log, "own ");
}

}  // namespace
}  // namespace skin
