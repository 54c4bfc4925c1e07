// Any bytes as a page: parsing, layout at two widths, a hit test and a copy never fail.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "html/html_document.h"

namespace {

class TFixedMetrics : public html::TTextMetrics {
 public:
  int TextWidth(std::string_view s, const html::TTextStyle& st) override {
    return static_cast<int>(s.size()) * (st.Bold ? 7 : 6);
  }
  int LineHeight(const html::TTextStyle& st) override { return st.SizePx; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  auto doc = html::Parse(html);
  TFixedMetrics m;
  for (int width : {40, 600}) {
    auto layout = html::Layout(*doc, width, m, [](const std::string& src) {
      return std::pair<int, int>{static_cast<int>(src.size() % 50), 10};
    });
    const auto a = html::HitTest(layout, 10, 10, m);
    const auto b = html::HitTest(layout, width, layout.Height, m);
    (void)html::TextBetween(layout, a, b);
    (void)html::LinkAt(layout, 20, 20);
  }
  return 0;
}
