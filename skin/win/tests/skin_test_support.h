#pragma once
// What the skin's Wine tests share: what a window shows once every paint is done, read back
// through its window DC, and a class-layer form shown for each test with its controls skinned
// on request.
#include <windows.h>
// after windows.h
#include <gtest/gtest.h>

#include <memory>

#include "skin/core/image.h"
#include "skin/core/skin_elements.h"
#include "skin/win/skin_attach.h"
#include "test_support/wine_test_support.h"
#include "winui/winui.h"

namespace skin::testing {

// The colour at (x, y) of the window rectangle.
inline Colour Shown(HWND w, int x, int y) {
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  nltest::Pump();
  HDC dc = GetWindowDC(w);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(w, dc);
  return Colour(c);
}

// A form of type Form created and shown for each test; Skinned() puts the skin of MakeSkin (a
// synthetic one of the test) on its controls, focus rectangles off.
template <class Form>
struct SkinnedFormFixture : ::testing::Test {
  void SetUp() override {
    nltest::SetMessageLoop([] { winui::Application->ProcessMessages(); });
    form = winui::Application->CreateForm<Form>();
    form->Show();
    nltest::Pump();
    settings.Skin = MakeSkin();
    ASSERT_TRUE(settings.Skin);
    settings.Options.Include(xoNoFocusRect);
  }
  void TearDown() override {
    controls.reset();
    delete form;
    nltest::Pump();
    nltest::SetMessageLoop(nullptr);
  }
  virtual std::shared_ptr<const SkinElements> MakeSkin() = 0;
  win::TFormControls& Skinned() {
    controls = std::make_unique<win::TFormControls>(form->Handle(), settings);
    controls->AttachFormControls();
    return *controls;
  }
  Form* form = nullptr;
  win::ControlSkinSettings settings;
  std::unique_ptr<win::TFormControls> controls;
};

}  // namespace skin::testing
