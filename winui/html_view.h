#pragma once
// A page view: shows an HTML page (a local file or a string) laid out by html/ — tables,
// fonts, pictures from local files and links — with a vertical scroll bar, text selection with
// the mouse and Ctrl+C (Ctrl+A selects all). A click on a link hands its target to the shell
// when it is a web or mail address or a picture or document file; any other target (a program,
// a script, a shortcut, another scheme) is refused with a message naming it. Nothing is opened
// while a page loads.
#include <map>
#include <memory>
#include <string>

#include "html/html_document.h"
#include "winui/control.h"

namespace imaging {
struct TDecodedImage;
}

namespace winui {

class THtmlView : public TWinControl {
  WINUI_CLASS(THtmlView)
 public:
  explicit THtmlView(TComponent* owner);
  ~THtmlView() override;

  // Shows a page file; pictures and links are found next to it. Throws core::Error naming the
  // file when it cannot be read; the page shown stays as it was.
  void LoadFromFile(const std::string& path);
  // Shows markup; relative pictures and links are taken from `baseDir` (empty: as written).
  void LoadFromString(const std::string& html, const std::string& baseDir = {});
  std::string GetFileName() const { return fileName_; }

  // The selected text (lines joined by CRLF); empty when nothing is selected.
  std::string GetSelText() const;
  void SelectAll();
  void ClearSelection();
  // Puts the selected text on the clipboard (nothing happens without a selection).
  void CopyToClipboard();

  // Vertical scrolling, in pixels from the top of the page.
  int GetScrollTop() const { return scrollTop_; }
  void SetScrollTop(int y);
  // The page as laid out for the current width (page coordinates).
  const html::TLayout& PageLayout() const { return layout_; }

 protected:
  void CreateParams(TCreateParams& p) override;
  void WndProc(TMessage& m) override;
  void Paint() override;
  void Resize() override;
  bool DoKeyDown(WORD& key, TShiftState shift) override;

 private:
  class TMetrics;
  void Relayout();
  void UpdateScrollBar();
  int PageHeightVisible();
  std::string Resolve(const std::string& ref) const;
  void FollowLink(const std::string& target);
  const imaging::TDecodedImage* Picture(const std::string& src);
  html::TTextPos PosAt(int x, int y);

  std::unique_ptr<html::TNode> document_;
  html::TLayout layout_;
  std::unique_ptr<TMetrics> metrics_;
  std::map<std::string, std::shared_ptr<imaging::TDecodedImage>> pictures_;
  std::string fileName_, baseDir_;
  int scrollTop_ = 0;
  int layoutWidth_ = -1;
  html::TTextPos anchor_, caret_;
  bool selecting_ = false;
  std::string pressedLink_;
};

}  // namespace winui
