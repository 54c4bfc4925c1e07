#include "test_support/program_windows.h"

#include <string>

#include "test_support/form_test.h"
#include "test_support/source_path.h"
#include "test_support/test_files.h"
#include "winui/application.h"

namespace nltest {

namespace fs = std::filesystem;

ProgramFolder::ProgramFolder(const std::string& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  path_ = fs::path(temp) / (name + "-" + std::to_string(GetCurrentProcessId()));
  std::error_code ec;
  fs::remove_all(path_, ec);
  fs::create_directories(path_);
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  previous_ = previous;
  SetCurrentDirectoryW(path_.wstring().c_str());
}

ProgramFolder::~ProgramFolder() {
  SetCurrentDirectoryW(previous_.c_str());
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ProgramFolder::CopyData(std::initializer_list<std::string_view> relative) const {
  for (std::string_view file : relative) {
    const fs::path to = path_ / fs::path(std::string(file));
    fs::create_directories(to.parent_path());
    fs::copy_file(SourcePath("data/" + std::string(file)), to,
                  fs::copy_options::overwrite_existing);
  }
}

void ProgramFolder::Write(const fs::path& relative, const std::string& bytes) const {
  const fs::path to = path_ / relative;
  fs::create_directories(to.parent_path());
  WriteFile(to, bytes);
}

void ProgramWatch::WatchBoxes() {
  winui::SetMessageBoxHook([this](const std::string& text, const std::string&, UINT flags) {
    boxes.push_back({text, flags});
    if (answers.empty()) return IDOK;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  });
}

void ProgramWatch::StopBoxes() { winui::SetMessageBoxHook(nullptr); }

void ProgramWatch::WatchErrors() {
  winui::Application->OnException = [this](winui::TObject*, const std::exception& e) {
    errors.emplace_back(e.what());
  };
}

void ProgramWatch::Clear() {
  boxes.clear();
  answers.clear();
  errors.clear();
}

std::vector<std::string> ProgramWatch::BoxTexts() const {
  std::vector<std::string> texts;
  for (const ShownBox& box : boxes) texts.push_back(box.text);
  return texts;
}

void ProgramEnvironment::SetUp() {
  UseApplicationLoop();
  folder_.emplace(folderName_);
  FillFolder(*folder_);
  watch_.WatchBoxes();
  watch_.WatchErrors();
  StartProgram();
}

// The boxes stay watched: the program's windows live until the process ends, and a box shown
// then must not wait for a person.
void ProgramEnvironment::TearDown() { folder_.reset(); }

}  // namespace nltest
