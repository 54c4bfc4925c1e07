#include "skin/core/window_procedure.h"

#include "skin/core/skin_manager.h"
#include "skin/core/win_constants.h"

namespace skin {

using namespace win32;

namespace {

SkinRoute Of(std::initializer_list<SkinStep> steps) {
  SkinRoute r;
  for (SkinStep s : steps) r.Add(s);
  return r;
}

}  // namespace

SkinRoute RouteSkinMessage(uint32_t msg, const RouteFacts& f) {
  using S = SkinStep;
  // Nothing is painted before the window skin has started.
  if (f.State == SkinFormState::Attached && msg == kWmNcPaint) return Of({S::AnswerZero});

  // Stage 1: every skinned window.
  switch (msg) {
    case kWmEraseBkgnd:
      return f.PlainWindow ? Of({S::CallOld, S::FillFace, S::AnswerOne}) : Of({S::CallOld});
    case kWmNcDestroy:
      return Of({S::NcDestroy});
    case kWmNcActivate:
      if (f.State == SkinFormState::Attached && !f.MdiChild) return Of({S::AnswerZero});
      break;
    case kWmInitMenuPopup:
      return Of({S::NotePopupContext, S::CallOld});
    case kWmCtlColorBtn:
      return f.PlainWindow ? Of({S::CallOld, S::TransparentText}) : Of({S::CallOld});
    case kWmCtlColorStatic:
      return f.PlainWindow ? Of({S::CallOld, S::TransparentText, S::AnswerFaceBrush})
                           : Of({S::CallOld});
    case kWmSkinStart:
      return Of({S::Start});
    case kWmSkinQuery:
      return Of({S::AnswerOne});
    default:
      if (!f.SkinFrame) return Of({S::CallOld});
      break;
  }

  // Stage 2: framed windows; a child window that is not an MDI child only passes messages on.
  if (!f.MdiChild && f.ChildStyle) return Of({S::CallOld});
  SkinRoute r;
  bool oldAfter = true;
  switch (msg) {
    case kWmSize:
      r.Add(S::SizeHandler);
      oldAfter = false;
      break;
    case kWmActivate:
    case kWmNcActivate:
      r.Add(S::ActiveFromWParam);
      break;
    case kWmGetMinMaxInfo:
      r.Add(S::MinMaxHandler);
      oldAfter = false;
      break;
    case kWmWindowPosChanged:
      r.Add(S::ReadShowState);
      r.Add(S::CallOld);
      oldAfter = false;
      break;
    case kWmCommand:
      r.Add(S::CommandHandler);
      oldAfter = false;
      break;
    case kWmSysCommand:
      r.Add(S::SysCommandHandler);
      oldAfter = false;
      break;
    case kCmMenuChanged:
      r.Add(S::MenuChanged);
      oldAfter = false;
      break;
    default:
      break;
  }

  // Stage 3: the non-client work while the skinned frame is shown.
  const bool frameShown =
      !f.Minimized && !f.MdiChildMaximized && f.State != SkinFormState::Attached;
  if (frameShown) {
    switch (msg) {
      case kWmSize:
        r.Add(S::SizeHandler);
        return r;
      case kWmDrawItem:
        r.Add(S::DrawItem);
        return r;
      case kWmMeasureItem:
        r.Add(S::MeasureItem);
        return r;
      case kWmWindowPosChanging:
        r.Add(S::CallOld);
        return r;
      case kWmNcCalcSize:
        r.Add(S::NcCalcSize);
        return r;
      case kWmNcHitTest:
        r.Add(S::NcHitTest);
        return r;
      case kWmNcPaint:
        r.Add(S::NcPaint);
        return r;
      case kWmNcActivate:
        r.Add(S::NcActivate);
        return r;
      case kWmNcMouseMove:
      case kWmNcLButtonDown:
      case kWmNcLButtonUp:
      case kWmNcLButtonDblClk:
      case kWmNcRButtonDown:
        r.Add(S::NcMouse);
        return r;
      case kWmSkinRefresh:
        r.Add(S::PaintNonClient);
        return r;
      default:
        break;
    }
  }
  if (oldAfter) r.Add(S::CallOld);
  return r;
}

}  // namespace skin
