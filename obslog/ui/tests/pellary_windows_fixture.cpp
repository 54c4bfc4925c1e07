// Pellary's windows in-process under Wine: each test creates the thirteen windows in a program
// folder of its own, holding sample reports, a city list and a settings file that Noctilane
// shares; the tests drive the main window with messages and its own handlers.
#include "obslog/ui/tests/pellary_windows_fixture.h"

namespace obslog::windows_test {
namespace {

// Answers every message box for the whole run: the tests queue answers and read the boxes.
class MessageBoxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    nltest::UseApplicationLoop();
    program.WatchBoxes();
  }
  void TearDown() override { program.StopBoxes(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MessageBoxEnvironment);

}  // namespace
}  // namespace obslog::windows_test
