// The Windows decoder: the platform's imaging component (WIC), created through COM.
#include <wincodec.h>
#include <windows.h>

#include <climits>
#include <cstdio>

#include "core/error.h"
#include "imaging/image_decoder.h"
#include "imaging/picture_size.h"

namespace imaging {

namespace {

// Releases a COM interface at scope exit.
template <class T>
class TComPtr {
 public:
  TComPtr() = default;
  ~TComPtr() {
    if (p_) p_->Release();
  }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  T** operator&() { return &p_; }
  T* operator->() const { return p_; }
  T* Get() const { return p_; }

 private:
  T* p_ = nullptr;
};

// COM for this thread while one picture is decoded (balanced; a thread that already runs COM
// in another apartment model keeps it).
class TComScope {
 public:
  TComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~TComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  TComScope(const TComScope&) = delete;
  TComScope& operator=(const TComScope&) = delete;

 private:
  HRESULT hr_;
};

std::string HexCode(HRESULT hr) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08lX", static_cast<unsigned long>(hr));
  return buf;
}

class TWicDecoder : public TImageDecoder {
 public:
  TDecodedImage Decode(std::string_view bytes, const std::string& source) const override {
    auto check = [&](HRESULT hr, const char* what) {
      if (FAILED(hr))
        throw core::Error("Cannot decode the picture " + source + ": " + what + " (error " +
                          HexCode(hr) + ")");
    };
    if (bytes.size() > static_cast<size_t>(UINT_MAX))
      throw core::Error("Cannot decode the picture " + source + ": the file is too large");
    // Under Wine GetFrame already decodes the frame: the size is checked from the header first.
    CheckPictureSize(bytes, source);
    CountDecoderRun();
    TComScope com;
    TComPtr<IWICImagingFactory> factory;
    check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(&factory)),
          "the imaging component is not available");
    TComPtr<IWICStream> stream;
    check(factory->CreateStream(&stream), "no memory stream");
    // The stream reads the caller's bytes in place; they outlive every object here.
    check(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                       static_cast<DWORD>(bytes.size())),
          "no memory stream");
    TComPtr<IWICBitmapDecoder> decoder;
    check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                           &decoder),
          "unknown or damaged picture format");
    TComPtr<IWICBitmapFrameDecode> frame;
    check(decoder->GetFrame(0, &frame), "the picture has no image");
    UINT w = 0, h = 0;
    check(frame->GetSize(&w, &h), "damaged picture header");
    if (w == 0 || h == 0 || int64_t{w} * h > kMaxImagePixels)
      throw core::Error("Cannot decode the picture " + source + ": " + std::to_string(w) + " x " +
                        std::to_string(h) + " pixels is too large");
    TComPtr<IWICFormatConverter> converter;
    check(factory->CreateFormatConverter(&converter), "no format converter");
    check(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom),
          "the picture's pixel format cannot be converted");
    TDecodedImage image;
    image.Width = static_cast<int>(w);
    image.Height = static_cast<int>(h);
    image.Pixels.resize(static_cast<size_t>(w) * h * 4);
    check(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(image.Pixels.size()),
                                image.Pixels.data()),
          "damaged picture data");
    return image;
  }
};

}  // namespace

const TImageDecoder& DefaultImageDecoder() {
  static const TWicDecoder decoder;
  return decoder;
}

}  // namespace imaging
