#include "winui/html_view.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "core/files.h"
#include "core/link_targets.h"
#include "core/text.h"
#include "imaging/image_decoder.h"
#include "winui/application.h"
#include "winui/shell_open.h"

namespace winui {

const TClassInfo& THtmlView::StaticClass() {
  static const TClassInfo info("THtmlView", &TWinControl::StaticClass());
  return info;
}

// Text measures with the fonts the view draws with (one font per style, kept).
class THtmlView::TMetrics : public html::TTextMetrics {
 public:
  TMetrics() : dc_(CreateCompatibleDC(nullptr)) {}
  ~TMetrics() override {
    for (auto& [k, f] : fonts_) DeleteObject(f);
    DeleteDC(dc_);
  }
  HFONT Font(const html::TTextStyle& s) {
    const std::string key = std::to_string(s.SizePx) + (s.Bold ? "b" : "") + (s.Italic ? "i" : "") +
                            (s.Underline ? "u" : "") + "|" + s.Face;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::wstring face = core::Utf8ToWide(s.Face.empty() ? "Times New Roman" : s.Face);
    LOGFONTW lf{};
    lf.lfHeight = -std::clamp(s.SizePx, 1, 400);
    lf.lfWeight = s.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = s.Italic;
    lf.lfUnderline = s.Underline;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    HFONT f = CreateFontIndirectW(&lf);
    fonts_[key] = f;
    return f;
  }
  int TextWidth(std::string_view utf8, const html::TTextStyle& s) override {
    const std::wstring w = core::Utf8ToWide(utf8);
    SIZE size{};
    HGDIOBJ old = SelectObject(dc_, Font(s));
    GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &size);
    SelectObject(dc_, old);
    return size.cx;
  }
  // The width up to the end of each UTF-16 unit, the whole text measured in one call.
  std::vector<INT> UnitEnds(const std::wstring& w, const html::TTextStyle& s) {
    std::vector<INT> ends(w.size());
    SIZE size{};
    HGDIOBJ old = SelectObject(dc_, Font(s));
    int fit = 0;
    GetTextExtentExPointW(dc_, w.c_str(), static_cast<int>(w.size()), INT_MAX, &fit, ends.data(),
                          &size);
    SelectObject(dc_, old);
    return ends;
  }
  std::vector<int> CharEnds(std::string_view utf8, const html::TTextStyle& s) override {
    const std::wstring w = core::Utf8ToWide(utf8);
    const std::vector<INT> units = UnitEnds(w, s);
    // One value per UTF-8 character: a character of four bytes is two UTF-16 units.
    std::vector<int> ends;
    size_t unit = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
      if (core::IsUtf8Continuation(utf8[i])) continue;
      const auto c = static_cast<unsigned char>(utf8[i]);
      unit += c >= 0xF0 ? 2 : 1;
      if (unit > units.size()) break;
      ends.push_back(units[unit - 1]);
    }
    // Text that did not convert unit for unit is measured character by character.
    if (unit != units.size()) return html::TTextMetrics::CharEnds(utf8, s);
    return ends;
  }
  int LineHeight(const html::TTextStyle& s) override {
    TEXTMETRICW tm{};
    HGDIOBJ old = SelectObject(dc_, Font(s));
    GetTextMetricsW(dc_, &tm);
    SelectObject(dc_, old);
    return tm.tmHeight + tm.tmExternalLeading;
  }

 private:
  HDC dc_;
  std::map<std::string, HFONT> fonts_;
};

THtmlView::THtmlView(TComponent* owner)
    : TWinControl(owner), metrics_(std::make_unique<TMetrics>()) {
  width_ = 320;
  height_ = 240;
  color_ = clWindow;
  doubleBuffered_ = true;
  tabStop_ = true;
  document_ = html::Parse("");
}

THtmlView::~THtmlView() = default;

void THtmlView::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.Style |= WS_VSCROLL | WS_CLIPCHILDREN;
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

void THtmlView::LoadFromFile(const std::string& path) {
  std::string bytes, error;
  if (!core::ReadFileBytes(path, bytes, &error))
    throw core::Error("Cannot read the page " + path + (error.empty() ? "" : ": " + error));
  const size_t slash = path.find_last_of("/\\");
  LoadFromString(bytes, slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
  fileName_ = path;
}

void THtmlView::LoadFromString(const std::string& html, const std::string& baseDir) {
  document_ = html::Parse(html);
  baseDir_ = baseDir;
  if (!baseDir_.empty() && baseDir_.back() != '/' && baseDir_.back() != '\\') baseDir_ += '\\';
  fileName_.clear();
  pictures_.clear();
  anchor_ = caret_ = {};
  scrollTop_ = 0;
  layoutWidth_ = -1;
  Relayout();
}

std::string THtmlView::Resolve(const std::string& ref) const {
  // An address with a scheme (any: the link check refuses the ones it does not open), a drive,
  // or a path from the root stands as written.
  const bool absolute = !core::AddressScheme(ref).empty() || (ref.size() > 1 && ref[1] == ':') ||
                        ref.starts_with("\\") || ref.starts_with("/");
  if (absolute || baseDir_.empty()) return ref;
  return baseDir_ + ref;
}

void THtmlView::FollowLink(const std::string& target) {
  // Pages show other people's reports: only addresses, pictures and documents reach the shell.
  const core::LinkCheck check = core::CheckLinkTarget(target);
  if (!check.Allowed)
    ShowMessage(check.Refusal);
  else
    OpenAddress(check.Target);
}

const imaging::TDecodedImage* THtmlView::Picture(const std::string& src) {
  auto it = pictures_.find(src);
  if (it == pictures_.end()) {
    // A page's picture names come from reports: a network path is not read and takes no room.
    if (core::IsNetworkPath(src)) return pictures_.emplace(src, nullptr).first->second.get();
    std::shared_ptr<imaging::TDecodedImage> image;
    try {
      image = std::make_shared<imaging::TDecodedImage>(
          imaging::DefaultImageDecoder().DecodeFile(Resolve(src)));
      // Transparent pixels over white (the page's paper), once, not at each paint.
      std::vector<uint8_t>& px = image->Pixels;
      for (size_t k = 0; k + 3 < px.size(); k += 4) {
        const unsigned a = px[k + 3];
        for (size_t c = 0; c < 3; ++c)
          px[k + c] = static_cast<uint8_t>((px[k + c] * a + 255 * (255 - a) + 127) / 255);
      }
    } catch (const std::exception&) {
      // A picture that cannot be read takes no room; the page still shows.
    }
    it = pictures_.emplace(src, image).first;
  }
  return it->second.get();
}

void THtmlView::Relayout() {
  RECT r{0, 0, width_, height_};
  if (handle_) GetClientRect(handle_, &r);
  const int w = std::max<int>(RectWidth(r), 16);
  layout_ = html::Layout(*document_, w, *metrics_, [this](const std::string& src) {
    const imaging::TDecodedImage* p = Picture(src);
    return p ? std::pair<int, int>{p->Width, p->Height} : std::pair<int, int>{0, 0};
  });
  layoutWidth_ = w;
  UpdateScrollBar();
  Invalidate();
}

int THtmlView::PageHeightVisible() {
  RECT r{0, 0, width_, height_};
  if (handle_) GetClientRect(handle_, &r);
  return std::max<int>(RectHeight(r), 1);
}

void THtmlView::UpdateScrollBar() {
  const int maxTop = std::max(0, layout_.Height - PageHeightVisible());
  scrollTop_ = std::clamp(scrollTop_, 0, maxTop);
  if (!handle_) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  // Always shown, so that the width (and the layout) does not change with the page's length.
  si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = std::max(0, layout_.Height - 1);
  si.nPage = static_cast<UINT>(PageHeightVisible());
  si.nPos = scrollTop_;
  SetScrollInfo(handle_, SB_VERT, &si, TRUE);
}

void THtmlView::SetScrollTop(int y) {
  const int maxTop = std::max(0, layout_.Height - PageHeightVisible());
  y = std::clamp(y, 0, maxTop);
  if (y == scrollTop_) return;
  scrollTop_ = y;
  UpdateScrollBar();
  Invalidate();
}

void THtmlView::Resize() {
  TWinControl::Resize();
  RECT r;
  if (handle_ && GetClientRect(handle_, &r) && std::max<int>(RectWidth(r), 16) != layoutWidth_)
    Relayout();
  else
    UpdateScrollBar();
}

std::string THtmlView::GetSelText() const {
  if (anchor_ == caret_) return {};
  return html::TextBetween(layout_, anchor_, caret_);
}

void THtmlView::SelectAll() {
  int first = -1, last = -1;
  for (size_t i = 0; i < layout_.Boxes.size(); ++i)
    if (layout_.Boxes[i].Kind == html::TBox::kText) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
    }
  if (first < 0) return;
  anchor_ = {first, 0};
  caret_ = {last, static_cast<int>(layout_.Boxes[static_cast<size_t>(last)].Text.size())};
  Invalidate();
}

void THtmlView::ClearSelection() {
  anchor_ = caret_ = {};
  Invalidate();
}

void THtmlView::CopyToClipboard() {
  const std::wstring text = core::Utf8ToWide(GetSelText());
  if (text.empty() || !OpenClipboard(handle_)) return;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* p = GlobalLock(mem)) {
      std::memcpy(p, text.c_str(), bytes);
      GlobalUnlock(mem);
      if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
    } else {
      GlobalFree(mem);
    }
  }
  CloseClipboard();
}

html::TTextPos THtmlView::PosAt(int x, int y) {
  return html::HitTest(layout_, x, y + scrollTop_, *metrics_);
}

bool THtmlView::DoKeyDown(WORD& key, TShiftState shift) {
  if (TWinControl::DoKeyDown(key, shift)) return true;
  const int line = 20, page = std::max(line, PageHeightVisible() - line);
  if (shift & ssCtrl) {
    if (key == 'C' || key == VK_INSERT) {
      CopyToClipboard();
      return true;
    }
    if (key == 'A') {
      SelectAll();
      return true;
    }
  }
  switch (key) {
    case VK_UP:
      SetScrollTop(scrollTop_ - line);
      return true;
    case VK_DOWN:
      SetScrollTop(scrollTop_ + line);
      return true;
    case VK_PRIOR:
      SetScrollTop(scrollTop_ - page);
      return true;
    case VK_NEXT:
      SetScrollTop(scrollTop_ + page);
      return true;
    case VK_HOME:
      SetScrollTop(0);
      return true;
    case VK_END:
      SetScrollTop(layout_.Height);
      return true;
    default:
      return false;
  }
}

void THtmlView::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      m.Result = DLGC_WANTARROWS;
      return;
    case WM_VSCROLL: {
      const int line = 20, page = std::max(line, PageHeightVisible() - line);
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_TRACKPOS;
      GetScrollInfo(handle_, SB_VERT, &si);
      switch (LOWORD(m.WParam)) {
        case SB_LINEUP:
          SetScrollTop(scrollTop_ - line);
          break;
        case SB_LINEDOWN:
          SetScrollTop(scrollTop_ + line);
          break;
        case SB_PAGEUP:
          SetScrollTop(scrollTop_ - page);
          break;
        case SB_PAGEDOWN:
          SetScrollTop(scrollTop_ + page);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          SetScrollTop(si.nTrackPos);
          break;
        case SB_TOP:
          SetScrollTop(0);
          break;
        case SB_BOTTOM:
          SetScrollTop(layout_.Height);
          break;
        default:
          break;
      }
      m.Result = 0;
      return;
    }
    case WM_MOUSEWHEEL:
      SetScrollTop(scrollTop_ - GET_WHEEL_DELTA_WPARAM(m.WParam) * 3 * 20 / WHEEL_DELTA);
      m.Result = 0;
      return;
    case WM_LBUTTONDOWN: {
      const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
      if (CanFocus()) SetFocus();
      anchor_ = caret_ = PosAt(x, y);
      pressedLink_ = html::LinkAt(layout_, x, y + scrollTop_);
      selecting_ = true;
      SetCapture(handle_);
      Invalidate();
      break;
    }
    case WM_MOUSEMOVE:
      if (selecting_) {
        const html::TTextPos p = PosAt(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        if (!(p == caret_)) {
          caret_ = p;
          Invalidate();
        }
      }
      break;
    case WM_LBUTTONUP: {
      const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
      if (selecting_) {
        selecting_ = false;
        ReleaseCapture();
        caret_ = PosAt(x, y);
        // A click, not a drag, on the link it started on.
        const std::string link = html::LinkAt(layout_, x, y + scrollTop_);
        if (!link.empty() && link == pressedLink_ && anchor_ == caret_ && link[0] != '#')
          Guard([this, link] { FollowLink(Resolve(link)); });
        pressedLink_.clear();
        Invalidate();
      }
      break;
    }
    case WM_SETCURSOR:
      if (LOWORD(m.LParam) == HTCLIENT) {
        POINT p;
        GetCursorPos(&p);
        ::ScreenToClient(handle_, &p);
        const bool link = !html::LinkAt(layout_, p.x, p.y + scrollTop_).empty();
        ::SetCursor(LoadCursorW(nullptr, link ? IDC_HAND : IDC_IBEAM));
        m.Result = TRUE;
        return;
      }
      break;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

namespace {

COLORREF Rgb(int32_t c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

void FillColor(HDC dc, const RECT& r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

}  // namespace

void THtmlView::Paint() {
  HDC dc = Canvas()->GetHandle();
  RECT client;
  GetClientRect(handle_, &client);
  FillColor(dc, client,
            layout_.Background != html::kNoColor ? Rgb(layout_.Background) : ColorToRGB(color_));
  const int top = scrollTop_, bottom = scrollTop_ + RectHeight(client);
  html::TTextPos from = anchor_, to = caret_;
  if (to < from) std::swap(from, to);
  const bool hasSelection = !(from == to);
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < layout_.Boxes.size(); ++i) {
    const html::TBox& b = layout_.Boxes[i];
    if (b.Y + b.Height < top || b.Y > bottom) continue;
    const RECT r{b.X, b.Y - top, b.X + b.Width, b.Y - top + b.Height};
    switch (b.Kind) {
      case html::TBox::kFill:
        FillColor(dc, r, Rgb(b.Color));
        break;
      case html::TBox::kRule:
        FillColor(dc, r, Rgb(b.Color));
        break;
      case html::TBox::kFrame: {
        const int t = std::max(1, b.Thickness);
        // The outer frame of a table: light at the top left, dark at the bottom right.
        const COLORREF light = RGB(0xD0, 0xD0, 0xD0), dark = Rgb(b.Color);
        FillColor(dc, RECT{r.left, r.top, r.right, r.top + t}, t > 1 ? light : dark);
        FillColor(dc, RECT{r.left, r.top, r.left + t, r.bottom}, t > 1 ? light : dark);
        FillColor(dc, RECT{r.left, r.bottom - t, r.right, r.bottom}, dark);
        FillColor(dc, RECT{r.right - t, r.top, r.right, r.bottom}, dark);
        break;
      }
      case html::TBox::kImage: {
        const imaging::TDecodedImage* p = Picture(b.Src);
        if (!p || p->Width <= 0 || p->Height <= 0) break;
        const BITMAPINFO bi = TopDownBitmapInfo(p->Width, p->Height);
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, r.left, r.top, b.Width, b.Height, 0, 0, p->Width, p->Height,
                      p->Pixels.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
        break;
      }
      case html::TBox::kText: {
        const std::wstring w = core::Utf8ToWide(b.Text);
        // Letter by letter at the measured advances: the device's own may differ by a pixel a
        // letter, enough to swallow the blank before a word of another style.
        const std::vector<INT> ends = metrics_->UnitEnds(w, b.Style);
        std::vector<INT> advances(w.size());
        for (size_t k = 0; k < w.size(); ++k) advances[k] = ends[k] - (k ? ends[k - 1] : 0);
        // Only the letters in the window (and one on each side, for an overhang) are drawn: a
        // word of 64 KB is mostly far to the right.
        size_t first = 0, last = w.size();
        while (first < w.size() && r.left + ends[first] < client.left) ++first;
        first = first > 0 ? first - 1 : 0;
        if (first > 0 && IS_LOW_SURROGATE(w[first])) --first;
        for (size_t k = first; k < w.size(); ++k)
          if (r.left + (k ? ends[k - 1] : 0) > client.right) {
            last = std::min(w.size(), k + 1);
            break;
          }
        if (last < w.size() && IS_LOW_SURROGATE(w[last])) ++last;
        const int drawLeft = r.left + (first ? ends[first - 1] : 0);
        auto draw = [&] {
          ExtTextOutW(dc, drawLeft, r.top, 0, nullptr, w.c_str() + first,
                      static_cast<UINT>(last - first), advances.data() + first);
        };
        HGDIOBJ old = SelectObject(dc, metrics_->Font(b.Style));
        const int index = static_cast<int>(i);
        const bool inside = hasSelection && from.Box <= index && index <= to.Box;
        if (!inside) {
          SetTextColor(dc, Rgb(b.Style.Color));
          draw();
        } else {
          // The selected part on the highlight; the space before a selected word too.
          const size_t s = index == from.Box ? static_cast<size_t>(from.Offset) : 0;
          const size_t e = index == to.Box ? static_cast<size_t>(to.Offset) : b.Text.size();
          const int xs =
              r.left + metrics_->TextWidth(std::string_view(b.Text).substr(0, s), b.Style);
          const int xe =
              r.left + metrics_->TextWidth(std::string_view(b.Text).substr(0, e), b.Style);
          SetTextColor(dc, Rgb(b.Style.Color));
          draw();
          int left = xs;
          if (s == 0 && b.SpaceBefore && index != from.Box)
            left -= metrics_->TextWidth(" ", b.Style);
          const RECT sel{left, r.top, xe, r.bottom};
          if (xe > left) {
            FillColor(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            const int save = SaveDC(dc);
            IntersectClipRect(dc, sel.left, sel.top, sel.right, sel.bottom);
            draw();
            RestoreDC(dc, save);
          }
        }
        SelectObject(dc, old);
        break;
      }
    }
  }
  TWinControl::Paint();
}

}  // namespace winui
