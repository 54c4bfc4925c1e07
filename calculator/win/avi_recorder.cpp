#include "calculator/win/avi_recorder.h"

#include <vfw.h>

#include <vector>

#include "core/error.h"
#include "core/text.h"

namespace calculator {

namespace {

PAVIFILE AsFile(void* p) { return static_cast<PAVIFILE>(p); }
PAVISTREAM AsStream(void* p) { return static_cast<PAVISTREAM>(p); }

BITMAPINFOHEADER FrameFormat(int width, int height) {
  BITMAPINFOHEADER format{};
  format.biSize = sizeof(format);
  format.biWidth = width;
  format.biHeight = height;  // bottom-up, as AVI frames are stored
  format.biPlanes = 1;
  format.biBitCount = 24;
  format.biCompression = BI_RGB;
  format.biSizeImage = static_cast<DWORD>(((width * 3 + 3) & ~3) * height);
  return format;
}

}  // namespace

TAviRecorder::TAviRecorder() { AVIFileInit(); }

TAviRecorder::~TAviRecorder() {
  Close();
  AVIFileExit();
}

bool TAviRecorder::Create(const std::string& path, int width, int height, int framesPerSecond,
                          HWND owner, std::string& error) {
  Close();
  if (width <= 0 || height <= 0 || framesPerSecond <= 0) {
    error = "Taille d'image incorrecte";
    return false;
  }
  DeleteFileW(core::Utf8ToWide(path).c_str());  // AVIFileOpen writes into an old file otherwise
  PAVIFILE file = nullptr;
  if (AVIFileOpenW(&file, core::Utf8ToWide(path).c_str(), OF_CREATE | OF_WRITE, nullptr) != 0) {
    error = "Le fichier " + path + " ne peut pas être créé.";
    return false;
  }
  AVISTREAMINFOW info{};
  info.fccType = streamtypeVIDEO;
  info.dwScale = 1;
  info.dwRate = static_cast<DWORD>(framesPerSecond);
  info.dwSuggestedBufferSize = FrameFormat(width, height).biSizeImage;
  SetRect(&info.rcFrame, 0, 0, width, height);
  PAVISTREAM stream = nullptr;
  if (AVIFileCreateStreamW(file, &stream, &info) != 0) {
    AVIFileRelease(file);
    error = "Le flux vidéo ne peut pas être créé.";
    return false;
  }
  PAVISTREAM target = stream;
  PAVISTREAM compressed = nullptr;
  if (owner) {
    AVICOMPRESSOPTIONS options{};
    LPAVICOMPRESSOPTIONS list[1] = {&options};
    if (!AVISaveOptions(owner, 0, 1, &stream, list)) {
      AVIStreamRelease(stream);
      AVIFileRelease(file);
      DeleteFileW(core::Utf8ToWide(path).c_str());
      error.clear();  // the user cancelled: nothing to report
      return false;
    }
    if (AVIMakeCompressedStream(&compressed, stream, &options, nullptr) == AVIERR_OK) {
      target = compressed;
    }
    AVISaveOptionsFree(1, list);
  }
  BITMAPINFOHEADER format = FrameFormat(width, height);
  if (AVIStreamSetFormat(target, 0, &format, sizeof(format)) != 0) {
    if (compressed) AVIStreamRelease(compressed);
    AVIStreamRelease(stream);
    AVIFileRelease(file);
    error = "Le format vidéo est refusé.";
    return false;
  }
  file_ = file;
  stream_ = stream;
  compressed_ = compressed;
  width_ = width;
  height_ = height;
  frames_ = 0;
  return true;
}

void TAviRecorder::AddFrame(HBITMAP bitmap) {
  if (!file_) throw core::Error("Cannot add frame to AVI. AVI file not created.");
  BITMAPINFOHEADER format = FrameFormat(width_, height_);
  std::vector<char> pixels(format.biSizeImage);
  HDC screen = GetDC(nullptr);
  HDC source = CreateCompatibleDC(screen);
  HDC frame = CreateCompatibleDC(screen);
  HBITMAP frameBitmap = CreateCompatibleBitmap(screen, width_, height_);
  HGDIOBJ oldSource = SelectObject(source, bitmap);
  HGDIOBJ oldFrame = SelectObject(frame, frameBitmap);
  BITMAP size{};
  GetObjectW(bitmap, sizeof(size), &size);
  SetStretchBltMode(frame, HALFTONE);
  StretchBlt(frame, 0, 0, width_, height_, source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
  SelectObject(frame, oldFrame);
  SelectObject(source, oldSource);
  GetDIBits(frame, frameBitmap, 0, static_cast<UINT>(height_), pixels.data(),
            reinterpret_cast<BITMAPINFO*>(&format), DIB_RGB_COLORS);
  DeleteObject(frameBitmap);
  DeleteDC(frame);
  DeleteDC(source);
  ReleaseDC(nullptr, screen);
  PAVISTREAM target = AsStream(compressed_ ? compressed_ : stream_);
  if (AVIStreamWrite(target, frames_, 1, pixels.data(), static_cast<LONG>(pixels.size()),
                     AVIIF_KEYFRAME, nullptr, nullptr) != 0) {
    throw core::Error("Cannot add frame to AVI.");
  }
  ++frames_;
}

void TAviRecorder::Close() {
  if (compressed_) AVIStreamRelease(AsStream(compressed_));
  if (stream_) AVIStreamRelease(AsStream(stream_));
  if (file_) AVIFileRelease(AsFile(file_));
  compressed_ = stream_ = file_ = nullptr;
}

}  // namespace calculator
