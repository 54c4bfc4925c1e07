// The picture of a report: a missing or unreadable link reported once, checked on leaving the
// field, and a preview that touches no network path and decodes no huge picture.
#include "obslog/ui/tests/pellary_windows_fixture.h"

namespace obslog::windows_test {
namespace {

TEST_F(PellaryWindows, MissingPictureIsReportedOncePerLink) {
  Navigate(nbFirst);
  Form1->DataSource1->Edit();
  Form1->DataSource1->SetFieldText("lien", "C:\\nowhere\\m42.png");
  for (int i = 0; i < 3; ++i) Form1->DBEdit48MouseMove(Form1->DBEdit48, 0, 5, 5);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "le fichier : \"C:\\nowhere\\m42.png\" est introuvable");
  EXPECT_FALSE(Form1->Panel2->GetVisible());
  // A file that is no picture hides the panel instead of showing a stale picture.
  WriteFile(programFolder / "broken.png", "not a picture");
  Form1->DataSource1->SetFieldText("lien", (programFolder / "broken.png").string());
  Form1->DBEdit48MouseMove(Form1->DBEdit48, 0, 5, 5);
  EXPECT_FALSE(Form1->Panel2->GetVisible());
  EXPECT_EQ(boxes.size(), 2u);
  Navigate(nbCancel);
}

// A 2 x 2 picture as a 24-bit BMP file.
std::string TinyBmp() {
  std::string bmp(54 + 16, '\0');
  auto put = [&bmp](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, static_cast<uint32_t>(bmp.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, 2, 4);
  put(22, 2, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, 16, 4);
  return bmp;
}

// The picture link is checked when the user leaves the field (or the mouse asks for the preview
// while the user is not typing in it): no box takes the keys being typed, web links are no files
// to look for, what is said is in the interface's language, and a changed link never keeps the
// preview of the one before.
TEST_F(PellaryWindows, PictureLinkIsCheckedOnLeavingNotWhileTyping) {
  Form1->LanguageItems[6]->Click();  // Russian
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Navigate(nbFirst);
  Application->ProcessMessages();
  HWND link = Form1->DBEdit48->Handle();
  auto mouseOver = [&] {
    SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    Application->ProcessMessages();
  };
  // A picture that exists is previewed.
  WriteFile(programFolder / "m42.bmp", TinyBmp());
  Form1->DataSource1->Edit();
  Form1->DataSource1->SetFieldText("lien", (programFolder / "m42.bmp").string());
  Application->ProcessMessages();
  mouseOver();
  ASSERT_TRUE(Form1->Panel2->GetVisible());
  ASSERT_FALSE(Form1->Image1->Picture()->Empty());
  // The link becomes a web address: the preview of the file goes, and nothing is looked for.
  Form1->DataSource1->SetFieldText("lien", "http://example.org");
  Application->ProcessMessages();
  EXPECT_FALSE(Form1->Panel2->GetVisible());
  EXPECT_TRUE(Form1->Image1->Picture()->Empty());
  EXPECT_FALSE(Form1->PreviewShown);
  mouseOver();
  // Clicked into and typed in: the keys all land in the field, whatever the mouse does.
  ClickAt(link, 5, 5);
  ASSERT_TRUE(Form1->DBEdit48->Focused());
  SendMessageW(link, EM_SETSEL, 0, -1);
  const std::wstring typed = L"C:\\nowhere\\m42.png";
  for (wchar_t ch : typed) {
    SendMessageW(link, WM_CHAR, ch, 1);
    mouseOver();
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_EQ(Form1->DBEdit48->GetText(), core::WideToUtf8(typed));
  // Leaving the field says what is wrong, once, in Russian.
  SetFocus(Form1->DBEdit1->Handle());
  Application->ProcessMessages();
  mouseOver();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, PictureMissingMessage("russe", "C:\\nowhere\\m42.png"));
  // A file that is no picture: said in Russian too, with no decoder's code.
  WriteFile(programFolder / "notes.png", "not a picture");
  const std::string notes = (programFolder / "notes.png").string();
  Form1->DataSource1->SetFieldText("lien", notes);
  Application->ProcessMessages();
  mouseOver();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, PictureUnreadableMessage("russe", notes));
  EXPECT_FALSE(Form1->Panel2->GetVisible());
  Navigate(nbCancel);
  Form1->LanguageItems[0]->Click();
}

// The preview reads nothing from another machine and decodes nothing too large: a network path
// is refused before any file access, a picture claiming 30000 x 30000 pixels before any decoder.
TEST_F(PellaryWindows, PreviewTouchesNoNetworkPathAndDecodesNoHugePicture) {
  Navigate(nbFirst);
  Form1->DataSource1->Edit();
  const char* const network[] = {"\\\\127.0.0.1\\share\\photo.jpg", "\\/localhost/share/x.jpg",
                                 "//127.0.0.1/share/x.jpg", "file://127.0.0.1/share/x.jpg"};
  const int64_t runs = imaging::DecoderRuns();
  for (const char* link : network) {
    boxes.clear();
    Form1->DataSource1->SetFieldText("lien", link);
    Form1->DBEdit48MouseMove(Form1->DBEdit48, 0, 5, 5);
    ASSERT_EQ(boxes.size(), 1u) << link;
    EXPECT_NE(boxes[0].text.find("réseau"), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(Form1->Panel2->GetVisible());
  }
  // Above the preview's limit, up to the decoder's own limit (which costs seconds to decode) and
  // past it.
  const int64_t sizes[][2] = {{30000, 30000}, {8192, 8192}, {8000, 5001}, {300, 65535}};
  for (const auto& [width, height] : sizes) {
    const std::string huge =
        (programFolder / ("huge" + std::to_string(width) + "x" + std::to_string(height) + ".jpg"))
            .string();
    WriteFile(huge, imaging::MakeJpegClaiming(static_cast<int>(width), static_cast<int>(height)));
    boxes.clear();
    Form1->DataSource1->SetFieldText("lien", huge);
    Form1->DBEdit48MouseMove(Form1->DBEdit48, 0, 5, 5);
    ASSERT_EQ(boxes.size(), 1u) << width << "x" << height;
    // The box names the size, as Noctilane's map box does.
    EXPECT_EQ(boxes[0].text, PictureTooLargeMessage("francais", huge, width, height));
    EXPECT_FALSE(Form1->Panel2->GetVisible());
  }
  EXPECT_EQ(imaging::DecoderRuns(), runs);
  Navigate(nbCancel);
}

}  // namespace
}  // namespace obslog::windows_test
