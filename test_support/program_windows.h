#pragma once
// What the tests of a whole program's windows under Wine share: a program folder of the test's
// own, made current while it lives; the message boxes and errors the program shows, recorded
// instead of shown; and an environment that starts the program once for a test executable.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nltest {

// A folder below the temporary folder, named `name` and the process id, made the current folder
// (where the programs find DATABASE, LANG and their settings). What a stopped run with the same
// name left is removed first; at the end the previous current folder comes back and the folder
// goes.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& name);
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // Copies files of the source tree's data folder to the same place in the program folder
  // ("LANG/language_fr.ini"), creating their folders.
  void CopyData(std::initializer_list<std::string_view> relative) const;
  // Writes `bytes` as the whole file `relative`, creating its folder.
  void Write(const std::filesystem::path& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
  std::wstring previous_;
};

// A message box the program showed.
struct ShownBox {
  std::string text;
  UINT flags = 0;
};

// What a program shows that a person would answer: message boxes are recorded and answered with
// the next queued answer (IDOK when none is left), and the errors that reach the default error
// box are recorded.
class ProgramWatch {
 public:
  // The message boxes of the whole process, from now until StopBoxes.
  void WatchBoxes();
  void StopBoxes();
  // The errors of the application that runs now (a test that makes its own application calls it
  // again).
  void WatchErrors();
  // Forgets what was recorded and the answers not given.
  void Clear();
  // The texts of the boxes shown, in order.
  std::vector<std::string> BoxTexts() const;

  std::vector<ShownBox> boxes;
  std::vector<int> answers;
  std::vector<std::string> errors;
};

// Starts a program once for a test executable: the application's loop handles the waiting
// messages, a program folder `folderName` is filled, boxes and errors are watched, then the
// program's windows are created and shown. At the end the folder goes; the boxes stay watched.
class ProgramEnvironment : public ::testing::Environment {
 public:
  ProgramEnvironment(std::string folderName, ProgramWatch& watch)
      : folderName_(std::move(folderName)), watch_(watch) {}
  void SetUp() final;
  void TearDown() final;

 protected:
  // Puts the files the program reads in its folder (the folder is already current).
  virtual void FillFolder(const ProgramFolder& folder) = 0;
  // Creates the program's windows and shows the main one.
  virtual void StartProgram() = 0;

 private:
  std::string folderName_;
  ProgramWatch& watch_;
  std::optional<ProgramFolder> folder_;
};

}  // namespace nltest
