#pragma once
// The fixture of the tests that drive one form of the class layer: the form is created for each
// test and freed after it; errors that a handler lets escape are recorded instead of showing the
// error box.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "test_support/wine_test_support.h"
#include "winui/application.h"
#include "winui/form.h"

namespace nltest {

// `form` is a TForm (or the given form class) made by the application, not yet shown.
template <class TFormClass = winui::TForm>
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    errors.clear();
    winui::Application->OnException = [this](winui::TObject*, const std::exception& e) {
      errors.push_back(e.what());
    };
    form = winui::Application->CreateForm<TFormClass>();
  }
  void TearDown() override {
    delete form;
    Pump();
    winui::Application->OnException = nullptr;
  }
  TFormClass* form = nullptr;
  std::vector<std::string> errors;
};

}  // namespace nltest
