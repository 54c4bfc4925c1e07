#pragma once
// Page controls with tab sheets: tabs on any side, tab or button styles, several rows, fixed
// tab widths. OnChange runs after the user changed the page; setting the page from code runs
// no event.
#include <vector>

#include "winui/control.h"
#include "winui/image_list.h"

namespace winui {

class TPageControl;
enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

class TCustomTabControl : public TWinControl {
  WINUI_CLASS(TCustomTabControl)
 public:
  explicit TCustomTabControl(TComponent* owner);
  TTabPosition GetTabPosition() const { return tabPosition_; }
  void SetTabPosition(TTabPosition p);
  TTabStyle GetStyle() const { return style_; }
  void SetStyle(TTabStyle s);
  bool GetMultiLine() const { return multiLine_; }
  void SetMultiLine(bool v);
  int GetTabWidth() const { return tabWidth_; }  // 0: each tab as wide as its text
  void SetTabWidth(int w);
  int GetTabHeight() const { return tabHeight_; }
  void SetTabHeight(int h);
  // The rectangle of a tab in client coordinates.
  RECT TabRect(int tabIndex) const;
  int TabCount() const;
  int GetTabIndex() const;
  // The pictures of the tabs (each tab sheet's ImageIndex); null: none. The list stays
  // owned by its owner; when it is freed the tabs lose their pictures.
  TCustomImageList* GetImages() const { return imagesLink_.Sender(); }
  void SetImages(TCustomImageList* images);

  // The tabs draw on WM_PRINTCLIENT as on WM_PAINT.
  bool PrintsLikePaint() const override { return ProcedureIsOurs(); }

  TNotifyEvent OnChange;
  std::function<void(TObject* sender, bool& allowChange)> OnChanging;

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;
  void WndProc(TMessage& m) override;
  RECT DisplayRect() override;
  void Recreate();
  virtual void TabsChanged() {}
  // Hands the image list to the tab window (again after each change of the list).
  virtual void ImagesChanged();

 private:
  TChangeLink imagesLink_;
  TTabPosition tabPosition_ = tpTop;
  TTabStyle style_ = tsTabs;
  bool multiLine_ = false;
  int tabWidth_ = 0;
  int tabHeight_ = 0;
  bool beginningPaint_ = false;

  void PaintBuffered();
};

class TTabSheet : public TWinControl {
  WINUI_CLASS(TTabSheet)
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  TPageControl* GetPageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* pc);
  int GetPageIndex() const;
  void SetPageIndex(int index);
  bool GetTabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  // Index among the tabs shown, -1 when the tab is hidden.
  int TabIndex() const;
  int GetImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i);

 protected:
  void CreateParams(TCreateParams& p) override;
  void WndProc(TMessage& m) override;

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
  int imageIndex_ = -1;
};

// A tab deleted through the window (TCM_DELETEITEM, e.g. by a close box a skin draws) takes its
// sheet with it: the page control frees that sheet, so tabs and pages stay in step.
class TPageControl : public TCustomTabControl {
  WINUI_CLASS(TPageControl)
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int GetPageCount() const { return PageCount(); }
  TTabSheet* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
  TTabSheet* GetActivePage() const { return activePage_; }
  TTabSheet* ActivePage() const { return activePage_; }
  void SetActivePage(TTabSheet* page);
  int GetActivePageIndex() const;
  void SetActivePageIndex(int index);
  // Creates a sheet owned by the page control's owner and adds it as the last page.
  TTabSheet* AddPage(const std::string& name, const std::string& caption);
  // The sheet whose tab is `tabIndex` among the tabs shown (hidden tabs do not count); null
  // when there is none.
  TTabSheet* PageOfTab(int tabIndex) const;

 protected:
  void InitWnd() override;
  void WndProc(TMessage& m) override;
  void Resize() override;
  void TabsChanged() override;
  void ImagesChanged() override;
  virtual void Change();

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void UpdateTabs();
  void UpdateTab(TTabSheet* page);
  void ShowPage(TTabSheet* page);
  void PlacePages();
  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
};

}  // namespace winui
