#pragma once
// The Win32 values that the skin engine's portable decisions look at (window styles, button and
// scroll-bar styles, hit-test codes, system commands). They are the platform's own numbers, so the
// Win32 layer passes styles and answers through unchanged.
#include <cstdint>

namespace skin::win32 {

// Window styles.
constexpr uint32_t kWsPopup = 0x80000000;
constexpr uint32_t kWsChild = 0x40000000;
constexpr uint32_t kWsCaption = 0x00C00000;  // border and dialog frame together
constexpr uint32_t kWsVScroll = 0x00200000;
constexpr uint32_t kWsHScroll = 0x00100000;
constexpr uint32_t kWsSysMenu = 0x00080000;
constexpr uint32_t kWsThickFrame = 0x00040000;
constexpr uint32_t kWsMinimizeBox = 0x00020000;
constexpr uint32_t kWsMaximizeBox = 0x00010000;
constexpr uint32_t kWsTabStop = 0x00010000;
constexpr uint32_t kDsModalFrame = 0x80;

// Extended window styles.
constexpr uint32_t kWsExDlgModalFrame = 0x1;
constexpr uint32_t kWsExMdiChild = 0x40;
constexpr uint32_t kWsExLeftScrollBar = 0x4000;
constexpr uint32_t kWsExAppWindow = 0x40000;

// Button styles.
constexpr uint32_t kBsTypeMask = 0xF;
constexpr uint32_t kBsPushButton = 0x0;
constexpr uint32_t kBsDefPushButton = 0x1;
constexpr uint32_t kBsCheckBox = 0x2;
constexpr uint32_t kBsAutoCheckBox = 0x3;
constexpr uint32_t kBsRadioButton = 0x4;
constexpr uint32_t kBs3State = 0x5;
constexpr uint32_t kBsAuto3State = 0x6;
constexpr uint32_t kBsGroupBox = 0x7;
constexpr uint32_t kBsUserButton = 0x8;
constexpr uint32_t kBsAutoRadioButton = 0x9;
constexpr uint32_t kBsPushBox = 0xA;
constexpr uint32_t kBsOwnerDraw = 0xB;
constexpr uint32_t kBsSplitButton = 0xC;
constexpr uint32_t kBsDefSplitButton = 0xD;
constexpr uint32_t kBsCommandLink = 0xE;
constexpr uint32_t kBsDefCommandLink = 0xF;
constexpr uint32_t kBsBitmap = 0x80;

// Scroll-bar, combo-box and tab-control styles.
constexpr uint32_t kSbsSizeBox = 0x08;
constexpr uint32_t kSbsSizeGrip = 0x10;
constexpr uint32_t kCbsTypeMask = 0x3;
constexpr uint32_t kCbsSimple = 0x1;
constexpr uint32_t kTcsOwnerDrawFixed = 0x2000;

// Window messages.
constexpr uint32_t kWmSize = 0x0005;
constexpr uint32_t kWmActivate = 0x0006;
constexpr uint32_t kWmEraseBkgnd = 0x0014;
constexpr uint32_t kWmGetMinMaxInfo = 0x0024;
constexpr uint32_t kWmDrawItem = 0x002B;
constexpr uint32_t kWmMeasureItem = 0x002C;
constexpr uint32_t kWmWindowPosChanging = 0x0046;
constexpr uint32_t kWmWindowPosChanged = 0x0047;
constexpr uint32_t kWmNcDestroy = 0x0082;
constexpr uint32_t kWmNcCalcSize = 0x0083;
constexpr uint32_t kWmNcHitTest = 0x0084;
constexpr uint32_t kWmNcPaint = 0x0085;
constexpr uint32_t kWmNcActivate = 0x0086;
constexpr uint32_t kWmNcMouseMove = 0x00A0;
constexpr uint32_t kWmNcLButtonDown = 0x00A1;
constexpr uint32_t kWmNcLButtonUp = 0x00A2;
constexpr uint32_t kWmNcLButtonDblClk = 0x00A3;
constexpr uint32_t kWmNcRButtonDown = 0x00A4;
constexpr uint32_t kWmCommand = 0x0111;
constexpr uint32_t kWmSysCommand = 0x0112;
constexpr uint32_t kWmInitMenuPopup = 0x0117;
constexpr uint32_t kWmCtlColorBtn = 0x0135;
constexpr uint32_t kWmCtlColorStatic = 0x0138;
// The class layer's notice that a form's menu changed.
constexpr uint32_t kCmMenuChanged = 0xB015;

// Hit-test answers.
constexpr int kHtNowhere = 0;
constexpr int kHtCaption = 2;
constexpr int kHtMenu = 5;
// The system's own caption buttons, which a skinned caption does not have.
constexpr int kHtSysMenu = 3;
constexpr int kHtMinButton = 8;
constexpr int kHtMaxButton = 9;
constexpr int kHtClose = 20;
constexpr int kHtHelp = 21;
// The sizing edges and corners, HTLEFT to HTBOTTOMRIGHT.
constexpr int kHtFirstSizingEdge = 10;
constexpr int kHtLastSizingEdge = 17;
constexpr int kHtBorder = 18;

// System commands.
constexpr uint32_t kScSize = 0xF000;
constexpr uint32_t kScMove = 0xF010;
constexpr uint32_t kScMinimize = 0xF020;
constexpr uint32_t kScMaximize = 0xF030;
constexpr uint32_t kScNextWindow = 0xF040;
constexpr uint32_t kScPrevWindow = 0xF050;
constexpr uint32_t kScClose = 0xF060;
constexpr uint32_t kScKeyMenu = 0xF100;
constexpr uint32_t kScRestore = 0xF120;

}  // namespace skin::win32
