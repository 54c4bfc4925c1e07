#pragma once
// Frames into an AVI video file through the platform's video-file library: one video stream of
// 24-bit frames, compressed with the compressor the user picks in the platform's compression
// dialog, or stored as they are.
#include <windows.h>

#include <string>

namespace calculator {

class TAviRecorder {
 public:
  TAviRecorder();
  ~TAviRecorder();
  TAviRecorder(const TAviRecorder&) = delete;
  TAviRecorder& operator=(const TAviRecorder&) = delete;

  // Creates the file (replacing one of that name) for frames of width × height at
  // `framesPerSecond`. With `owner`, the compression dialog is shown first; cancelling it creates
  // nothing (false with an empty `error`). False with a message in `error` on failure.
  bool Create(const std::string& path, int width, int height, int framesPerSecond, HWND owner,
              std::string& error);
  bool IsOpen() const { return file_ != nullptr; }
  // One frame: the bitmap (any size; it is stretched to the frame size). Throws core::Error
  // when no file is open or the library refuses the frame.
  void AddFrame(HBITMAP bitmap);
  // Ends the file; the frame count is written then.
  void Close();
  int Frames() const { return frames_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void* file_ = nullptr;        // PAVIFILE
  void* stream_ = nullptr;      // PAVISTREAM, uncompressed
  void* compressed_ = nullptr;  // PAVISTREAM written to, when a compressor was chosen
  int width_ = 0, height_ = 0, frames_ = 0;
};

}  // namespace calculator
