// Noctilane's download windows against a server of the test's own: files replaced only with a
// complete reply, the solar pictures, and the web pages handed to the shell.
#include "calculator/win/tests/noctilane_windows_fixture.h"

#include <functional>

#include "calculator/win/wininet_fetch.h"

namespace calculator::windows_test {
namespace {

// The download windows against a server of the test: a good reply replaces the comet file and
// reloads the list; an error page, a refused address or one failed transfer of two keeps the file.
TEST_F(NoctilaneWindows, DownloadWindowsReplaceOnlyWithACompleteReply) {
  testing::LoopbackServer server;
  const fs::path comets = programFolder / "DATABASE" / "cometes.txt";
  const std::string sample = ReadFile(comets);
  struct Case {
    std::string url;
    bool replaced;
    const char* why = "";  // in the message of a refused reply
  };
  // Closing the window without a download reloads the list: each comet still stands once.
  const int count = Form10->ListBox1->Items()->Count();
  for (int i = 0; i < 2; ++i) {
    Form12->Show();
    Form12->Button2Click();
  }
  EXPECT_EQ(Form10->ListBox1->Items()->Count(), count);
  const Case cases[] = {
      {server.Url("/missing"), false, "404"},
      {"ftp://127.0.0.1/cometes.txt", false, "ftp://"},
      {server.Url("/empty"), false, "vide"},
      {server.Url("/html"), false, "HTML"},
      {server.Url("/nolength-cut"), false, "non vérifiable"},
      {server.Url("/chunk-lines-cut"), false, "au milieu d'un morceau"},
      {server.Url("/ok"), true},
  };
  for (const Case& c : cases) {
    boxes.clear();
    Form12->Show();
    Form12->Edit1->SetText(c.url);
    Form12->Button1Click();
    ASSERT_EQ(boxes.size(), 1u) << c.url;
    EXPECT_FALSE(Form12->GetVisible());
    if (c.replaced) {
      EXPECT_EQ(boxes[0].text, "Fichier Téléchargé avec succès...");
      EXPECT_EQ(ReadFile(comets), testing::LoopbackServer::kBody);
      ASSERT_EQ(Form10->ListBox1->Items()->Count(), 1);
      EXPECT_EQ(Form10->ListBox1->Items()->Get(0), "C/1995 O1 (Hale-Bopp)");
    } else {
      EXPECT_EQ(boxes[0].text.rfind("Erreur : ", 0), 0u) << boxes[0].text;
      EXPECT_NE(boxes[0].text.find(c.why), std::string::npos) << boxes[0].text;
      EXPECT_TRUE(boxes[0].flags & MB_ICONINFORMATION);
      EXPECT_EQ(ReadFile(comets), sample) << c.url;
    }
  }
  std::ofstream(comets, std::ios::binary) << sample;
  Form10->FormCreate();

  // Two files into one: both or nothing.
  const fs::path target = programFolder / "RESULT" / "asteroides.txt";
  std::ofstream(target, std::ios::binary) << "old";
  Form5->Edit2->SetText("RESULT\\asteroides.txt");
  Form5->Edit1->SetText(server.Url("/ok"));
  Form5->Edit3->SetText(server.Url("/missing"));
  boxes.clear();
  Form5->Show();
  Form5->Button1Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("Erreur : ", 0), 0u);
  EXPECT_EQ(ReadFile(target), "old");
  Form5->Edit3->SetText(server.Url("/ok"));
  boxes.clear();
  Form5->Show();
  Form5->Button1Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Fichiers Téléchargés avec succès...");
  EXPECT_EQ(ReadFile(target),
            std::string(testing::LoopbackServer::kBody) + testing::LoopbackServer::kBody);
  boxes.clear();
}

// While a download runs the program's messages are handled: a click on "Quitter" or the close box,
// posted before the download starts, is handled during it and gives it up. The message says so,
// the file stays, the window closes and can download again.
TEST_F(NoctilaneWindows, ADownloadKeepsTheWindowsAliveAndCanBeGivenUp) {
  testing::LoopbackServer server;
  const fs::path comets = programFolder / "DATABASE" / "cometes.txt";
  const fs::path asteroids = programFolder / "RESULT" / "asteroides.txt";
  const std::string sample = ReadFile(comets);
  std::ofstream(asteroids, std::ios::binary) << "old";
  // Limits that the trickle passes for ten seconds: only the posted message ends it sooner.
  core::HttpTransferLimits patient;
  patient.TotalMs = 10000;
  patient.RatePeriodMs = 10000;
  patient.MinBytesPerSecond = 1;
  const core::HttpTransferLimits limits = Form12->Download.Limits;
  Form12->Download.Limits = patient;
  Form5->Download.Limits = patient;
  Form5->Edit1->SetText(server.Url("/drip"));
  Form5->Edit3->SetText(server.Url("/ok"));
  Form5->Edit2->SetText("RESULT\\asteroides.txt");
  struct Case {
    const char* name;
    TForm* form;
    HWND target;  // where the message goes
    UINT message;
    std::function<void()> download;
    fs::path file;
    std::string old;
  };
  Form12->Edit1->SetText(server.Url("/drip"));
  const Case cases[] = {
      {"Quitter", Form12, Form12->Button2->Handle(), BM_CLICK, [] { Form12->Button1Click(); },
       comets, sample},
      {"close box", Form12, Form12->Handle(), WM_CLOSE, [] { Form12->Button1Click(); }, comets,
       sample},
      {"Quitter of the minor planets", Form5, Form5->Button2->Handle(), BM_CLICK,
       [] { Form5->Button1Click(); }, asteroids, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    c.form->Show();
    PostMessageW(c.target, c.message, 0, 0);
    c.download();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("Erreur : ") + net::kTransferCancelled + " (" +
                                 server.Url("/drip") + ")");
    EXPECT_EQ(ReadFile(c.file), c.old);
    EXPECT_FALSE(c.form->GetVisible());
  }
  Form12->Download.Limits = limits;
  Form5->Download.Limits = limits;
  // The window downloads again as before.
  boxes.clear();
  Form12->Show();
  Form12->Edit1->SetText(server.Url("/ok"));
  Form12->Button1Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Fichier Téléchargé avec succès...");
  std::ofstream(comets, std::ios::binary) << sample;
  Form10->FormCreate();
  boxes.clear();
}

// The bar of a reply of no announced length grows as its chunks come and is full only when the
// reply is whole.
TEST_F(NoctilaneWindows, TheBarOfAReplyOfNoLengthGrowsWithoutFillingBeforeTheEnd) {
  testing::LoopbackServer server;
  std::vector<std::pair<int, int>> shown;  // position, maximum
  net::HttpGetOptions options;
  TProgressBar* bar = Form12->ProgressBar;
  options.Progress = [&](long long read, long long total) {
    ProgressOf(bar)(read, total);
    shown.push_back({bar->GetPosition(), bar->GetMax()});
  };
  const HttpReply reply = WinInetFetch(options)(server.Url("/chunked-slow"));
  ASSERT_TRUE(reply.Transferred) << reply.Error;
  ASSERT_GE(shown.size(), 3u);
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    EXPECT_LT(shown[i].first, shown[i].second) << i;
    if (i > 0) {
      EXPECT_GE(shown[i].first, shown[i - 1].first) << i;
    }
  }
  EXPECT_GT(shown[shown.size() - 2].first, shown[0].first);
  EXPECT_EQ(shown.back().first, shown.back().second);
  bar->SetPosition(0);
}

// The Sun tab's pictures from a server of the test serving a small GIF: the picture decoded into
// the tab with its credits line; a refused address, an error page, a reply cut short or a reply
// that is not a GIF says so and leaves the tab as it was.
TEST_F(NoctilaneWindows, SolarPicturesFromAServer) {
  testing::LoopbackServer server;
  const int size = 200;
  const std::string gif = imaging::MakeTestDiscGif(size);
  server.Add("/sun.gif", gif, "image/gif");
  server.Add("/page.html", "<html>maintenance</html>", "text/html");
  ClickTab(Form1->PageControl2, Form1->TabSheet4);
  auto item = [](const char* name) {
    for (TMenuItem* i : Form1->PopupMenu5->AllItems())
      if (i->GetName() == name) return i;
    return static_cast<TMenuItem*>(nullptr);
  };
  TMenuItem* const eit = item("EIT3041");
  TMenuItem* const mdi = item("SoleilMDIContinuum1");
  ASSERT_TRUE(eit && mdi);
  const HttpFetch platform = Form1->SolarFetch;
  std::vector<std::string> asked;
  std::string served;
  std::vector<int> barMaxima;
  Form1->SolarFetch = [&](const std::string& address) {
    asked.push_back(address);
    EXPECT_TRUE(Form1->ProgressBar->GetVisible());
    EXPECT_FALSE(Form1->Memo1->GetVisible());
    HttpReply reply = platform(served);
    barMaxima.push_back(Form1->ProgressBar->GetMax());
    return reply;
  };
  TBitmap* picture = Form1->Image4->Picture();
  auto pixel = [&](int x, int y) { return GetPixel(picture->Canvas()->GetHandle(), x, y); };
  struct Case {
    std::string url;
    TMenuItem* item;
    const char* message;  // "" when the picture is shown
  };
  const Case cases[] = {
      {server.Url("/missing"), eit, kSolarPictureUnavailable},
      {"ftp://127.0.0.1/sun.gif", eit, kSolarPictureUnavailable},
      {server.Url("/sun.gif"), eit, ""},
      {server.Url("/page.html"), mdi,
       "Image refusée : la réponse du serveur n'est pas une image GIF"},
      {server.Url("/cut"), mdi, kSolarPictureUnavailable},
      {server.Url("/sun.gif"), mdi, ""},
  };
  bool shown = false;
  std::string credit = Form1->Label30->GetCaption();
  for (const Case& c : cases) {
    boxes.clear();
    served = c.url;
    c.item->Click();
    EXPECT_EQ(asked.back(),
              SolarPictureSource(c.item == eit ? SolarPicture::Eit304 : SolarPicture::MdiContinuum)
                  .Address);
    EXPECT_FALSE(Form1->ProgressBar->GetVisible()) << c.url;
    EXPECT_EQ(Form1->ProgressBar->GetPosition(), 0);
    if (*c.message) {
      ASSERT_EQ(boxes.size(), 1u) << c.url;
      EXPECT_EQ(boxes[0].text, c.message);
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes[0].text;
      shown = true;
      credit = c.item == eit ? "Credit : SOHO/EIT 304" : "Credit : SOHO/MDI Continuum";
      EXPECT_EQ(barMaxima.back(), static_cast<int>(gif.size()));
    }
    // The hint stands until a picture is shown; the picture and credits stay until another
    // one is.
    EXPECT_EQ(Form1->Memo1->GetVisible(), !shown) << c.url;
    EXPECT_EQ(Form1->Label30->GetCaption(), credit) << c.url;
    if (!shown) {
      EXPECT_TRUE(picture->Empty()) << c.url;
      continue;
    }
    ASSERT_EQ(picture->GetWidth(), size) << c.url;
    ASSERT_EQ(picture->GetHeight(), size) << c.url;
    // The corner, the orange ring and the yellow core.
    const std::pair<int, int> places[] = {
        {3, 3}, {size / 2 + size * 33 / 100, size / 2}, {size / 2, size / 2}};
    const int colours[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
      const COLORREF p = pixel(places[i].first, places[i].second);
      const uint8_t* rgb = imaging::kDiscColours[colours[i]];
      EXPECT_EQ(p, RGB(rgb[0], rgb[1], rgb[2])) << c.url << " " << i;
    }
  }
  SaveShot(Form1, "sun_page.bmp");
  Form1->SolarFetch = platform;
  boxes.clear();
}

// The web-page item and the links of the Sun tab, of the settings window and of the comet download
// window open their addresses through the shell.
TEST_F(NoctilaneWindows, WebPagesOpenThroughTheShell) {
  std::vector<std::string> opened;
  SetShellOpenForTests([&](const std::string& target) { opened.push_back(target); });
  Choose(Form1->SiteInternetNoctilane1);
  Form1->Label30->Click();
  Form2->JvHotLink1->Click();
  Form12->JvHotLink1->Click();
  SetShellOpenForTests(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{kProgramWebPage, kSolarPicturesPage,
                                              "https://fr.wikipedia.org/wiki/Grande_Tache_rouge",
                                              kCometElementsInfoAddress}));
}

}  // namespace
}  // namespace calculator::windows_test
