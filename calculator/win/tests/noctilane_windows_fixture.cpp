// Noctilane's windows in-process under Wine: the program's fourteen windows are created once in
// a program folder of the test's own, and the main window is shown (which runs the start-up
// sequence) before the first test. The close test runs last: closing the main window ends the
// program's loop.
#include "calculator/win/tests/noctilane_windows_fixture.h"

namespace calculator::windows_test {
namespace {

class NoctilaneEnvironment : public nltest::ProgramEnvironment {
 public:
  NoctilaneEnvironment() : ProgramEnvironment("noctilane-windows", program) {}

 private:
  void FillFolder(const nltest::ProgramFolder& folder) override {
    programFolder = folder.Path();
    fs::create_directories(programFolder / "HELPFILES");
    fs::create_directories(programFolder / "RESULT");
    folder.CopyData({"DATABASE/city.csv", "DATABASE/cometes.txt"});
    for (const char* lang : {"fr", "uk", "de", "es", "it", "ua", "ru"})
      folder.CopyData({"LANG/language_" + std::string(lang) + ".ini"});
  }
  void StartProgram() override {
    Application->SetTitle("Noctilane ");
    CreateNoctilaneForms();
    beforeStart = Observe();
    // Called before the skin's own hook, which skins a window as it is activated.
    HHOOK hook = SetWindowsHookExW(WH_CBT, NoteFirstActivation, nullptr, GetCurrentThreadId());
    Form1->Show();  // returns once the splash has closed
    UnhookWindowsHookEx(hook);
    afterStart = Observe();
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new NoctilaneEnvironment);

}  // namespace
}  // namespace calculator::windows_test
