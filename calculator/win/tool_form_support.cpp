#include "calculator/win/tool_form_support.h"

#include <string>
#include <vector>

#include "calculator/win/engine_hooks.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "winui/application.h"

namespace calculator::tool_forms {

using namespace winui;

namespace {
constexpr int kHourGlass = -11;
constexpr int kDefaultCursor = 0;
}  // namespace

std::function<void(TSpinEdit&)> Range(int minimum, int maximum, int value) {
  return [=](TSpinEdit& edit) {
    edit.SetMinValue(minimum);
    edit.SetMaxValue(maximum);
    edit.SetValue(value);
  };
}

void SetUpResultMemo(TMemo& memo, int lines) {
  memo.SetColor(clBlack);
  memo.Font()->SetColor(clWhite);
  memo.Font()->SetStyle(fsBold);
  memo.SetReadOnly(true);
  memo.SetWordWrap(false);
  memo.Lines()->Assign(std::vector<std::string>(static_cast<size_t>(lines)));
}

void CopyMainDate(TSpinEdit* day, TSpinEdit* month, TSpinEdit* year) {
  if (!Form1) return;
  using F = DateTimeField;
  const DateTimeFields& date = Form1->Inputs.Fields;
  day->SetValue(date.Value(F::jour));
  month->SetValue(date.Value(F::mois));
  year->SetValue(date.Value(F::annee));
}

bool RunSearch(TForm& window, TControl& start, TProgressBar& progress, TMemo& memo, bool& searching,
               const TTransitRequest& request) {
  if (searching) return false;
  searching = true;
  start.SetEnabled(false);
  window.SetCursor(kHourGlass);
  std::vector<std::string> lines;
  ScopeExit restore([&] {
    Form1->SetFieldCover(nullptr);
    memo.Lines()->Assign(lines);
    window.SetCursor(kDefaultCursor);
    start.SetEnabled(true);
    searching = false;
  });
  Form1->PrepareInputs();
  // Empty from the start: a search refused for its date shows no progress of the one before.
  progress.SetPosition(0);
  bool headerShown = false;
  Form1->SetFieldCover(&window);
  try {
    TransitSearch(request, Form1->Inputs, lines, EngineTransitMeridian(), [&](int hour) {
      if (!headerShown) {
        memo.Lines()->Assign(lines);
        headerShown = true;
      }
      Application->ProcessMessages();
      progress.SetPosition(hour);
    });
  } catch (const std::exception& e) {
    memo.Lines()->Assign(lines);
    Application->HandleException(e);
    return false;
  }
  return true;
}

}  // namespace calculator::tool_forms
