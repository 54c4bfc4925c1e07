#include "calculator/win/messages.h"

#include "winui/application.h"

namespace calculator {

namespace {
TMessageBoxHook& Hook() {
  static TMessageBoxHook hook;
  return hook;
}
}  // namespace

int NoctilaneMessageBox(const std::string& text, UINT flags, const std::string& caption) {
  const std::string title = caption.empty() ? winui::Application->GetTitle() : caption;
  if (Hook()) return Hook()(text, title, flags);
  return winui::Application->MessageBox(text, title, flags);
}

void NoctilaneShowMessage(const std::string& text) { NoctilaneMessageBox(text, MB_OK); }

void SetMessageBoxHook(TMessageBoxHook hook) { Hook() = std::move(hook); }

}  // namespace calculator
