// The fonts the test prefix must hold for windows to look as on Windows: Wine draws the caption
// buttons (minimise, maximise, close) as Marlett glyphs; without the font they read "0 1 r".
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

int CALLBACK NoteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  if (std::wstring(font->lfFaceName) == L"Marlett") *reinterpret_cast<bool*>(found) = true;
  return 1;
}

TEST(WineFontsTest, MarlettIsInstalled) {
  HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  wcscpy_s(query.lfFaceName, L"Marlett");
  bool found = false;
  EnumFontFamiliesExW(dc, &query, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
  EXPECT_TRUE(found) << "no Marlett font in the prefix (tools/wine-env.sh installs it)";

  // The font mapper gives Marlett itself for a caption-button font, not a stand-in.
  LOGFONTW request{};
  request.lfHeight = -13;
  request.lfCharSet = SYMBOL_CHARSET;
  wcscpy_s(request.lfFaceName, L"Marlett");
  HFONT font = CreateFontIndirectW(&request);
  ASSERT_NE(font, nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  EXPECT_STREQ(face, L"Marlett");
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
}

}  // namespace
