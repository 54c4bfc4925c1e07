#pragma once
// What the skin's Wine tests share: what a window shows once every paint is done, read back
// through its window DC, a skin manager with its program component switched on, and a
// class-layer form shown for each test with its controls skinned on request.
#include <windows.h>
// after windows.h
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/core/image.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_elements.h"
#include "skin/win/skin_attach.h"
#include "skin/win/skin_host.h"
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

// Reads a skin container into a program's component and switches it on, as the programs start
// it: `properties` sets what the program's form stores beside the skin (switches, environment)
// before it is read. False, and nothing switched on, when the skin is refused. Windows that show
// afterwards are skinned by the hook of the component's manager.
inline bool LoadActiveSkin(TSkinData& data, std::vector<uint8_t> skinBytes,
                           const std::function<void(TSkinData&)>& properties = nullptr) {
  data.BeginReading();
  if (properties) properties(data);
  data.SkinBytes = std::move(skinBytes);
  if (!data.LoadSkin()) return false;
  data.SetActive(true);
  data.Loaded();
  return true;
}

// A skin manager and its program component; a message the manager shows fails the test, unless
// the test puts its own ShowMessage first.
struct ManagedSkin {
  win::TWinSkinManager manager;
  TSkinData data{&manager.Manage()};
  ManagedSkin() {
    manager.ShowMessage = [](const std::string& text) { ADD_FAILURE() << text; };
  }
  bool Load(std::vector<uint8_t> skinBytes,
            const std::function<void(TSkinData&)>& properties = nullptr) {
    return LoadActiveSkin(data, std::move(skinBytes), properties);
  }
};

// A form of type Form created and shown for each test; Skinned() puts the skin of MakeSkin (a
// synthetic one of the test) on its controls, focus rectangles off.
template <class Form>
struct SkinnedFormFixture : ::testing::Test {
  void SetUp() override {
    nltest::UseApplicationLoop();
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
