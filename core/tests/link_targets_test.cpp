#include "core/link_targets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support/test_folder.h"

namespace core {
namespace {

TEST(AddressSchemeTest, ReadAsABrowserReadsIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://example.org/", "http"},
      {"JavaScript:alert(1)", "javascript"},
      {"  \x01java\tscr\nipt:alert(1)", "javascript"},  // blanks before, tab and break inside
      {"vbscript:msgbox", "vbscript"},
      {"data:text/html,<script>", "data"},
      {"c:\\photos\\m42.jpg", ""},  // a drive, not a scheme
      {"..\\x.exe", ""},
      {"m42.jpg", ""},
      {"&#106;avascript:alert(1)", ""},  // a reference is text here: no scheme
      {"java script:x", ""},
      {"1http:x", ""},
  };
  for (const auto& [address, scheme] : cases) EXPECT_EQ(AddressScheme(address), scheme) << address;
  EXPECT_TRUE(IsPlainAddress("C:\\photos\\m42.jpg"));
  EXPECT_TRUE(IsPlainAddress("https://example.org/a b.jpg"));
  EXPECT_TRUE(IsPlainAddress("mailto:someone@example.org"));
  EXPECT_FALSE(IsPlainAddress(" JAVASCRIPT:alert(1)"));
  EXPECT_FALSE(IsPlainAddress("data:text/html;base64,PHNjcmlwdD4="));
}

TEST(LinkTargetTest, WebMailPicturesAndDocumentsOpenNothingElseDoes) {
  struct Case {
    const char* target;
    bool allowed;
    const char* shellTarget;  // what the shell is given when allowed
  };
  const Case cases[] = {
      {"http://example.org/m42.html", true, "http://example.org/m42.html"},
      {"HTTPS://example.org/", true, "HTTPS://example.org/"},
      {"mailto:club@example.org", true, "mailto:club@example.org"},
      {"C:\\Photos\\M42.JPG", true, "C:\\Photos\\M42.JPG"},
      {"C:\\Photos\\m42 final.fits", true, "C:\\Photos\\m42 final.fits"},
      {"C:\\RESULT\\..\\notes.pdf", true, "C:\\RESULT\\..\\notes.pdf"},
      {"C:\\doc\\croa.txt", true, "C:\\doc\\croa.txt"},
      {"C:\\doc\\page.htm", true, "C:\\doc\\page.htm"},
      {"C:\\doc\\m42.tif", true, "C:\\doc\\m42.tif"},
      {"file:///C:/Photos/M%2042.png", true, "C:\\Photos\\M 42.png"},
      {" http://example.org/ ", true, "http://example.org/"},
      // Programs, scripts, shortcuts and whatever else the shell would run.
      {"C:\\RESULT\\..\\x.exe", false, ""},
      {"C:\\x.bat", false, ""},
      {"C:\\x.cmd", false, ""},
      {"C:\\x.com", false, ""},
      {"C:\\x.lnk", false, ""},
      {"C:\\x.url", false, ""},
      {"C:\\x.js", false, ""},
      {"C:\\x.vbs", false, ""},
      {"C:\\x.ps1", false, ""},
      {"C:\\x.hta", false, ""},
      {"C:\\x.scr", false, ""},
      {"C:\\x.msi", false, ""},
      {"C:\\x.exe.", false, ""},     // the file system drops the dot
      {"C:\\x.exe . .", false, ""},  // and the blanks
      {"C:\\x.exe:jpg", false, ""},  // a stream of the program
      {"C:\\photos", false, ""},     // no type
      {"C:\\x.jpg?.exe", false, ""},
      {"\\\\server\\share\\m42.jpg", false, ""},
      {"file://server/share/m42.jpg", false, ""},
      {"file:///C:/x.exe", false, ""},
      {"javascript:alert(1)", false, ""},
      {"vbscript:msgbox(1)", false, ""},
      {"ms-settings:display", false, ""},
      {"shell:startup", false, ""},
      {"http:x.exe", false, ""},
      {"mailto:", false, ""},
      {"C:\\m42\x01.jpg", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    const LinkCheck check = CheckLinkTarget(c.target);
    EXPECT_EQ(check.Allowed, c.allowed) << c.target;
    if (c.allowed) {
      EXPECT_EQ(check.Target, c.shellTarget) << c.target;
    } else {
      EXPECT_TRUE(check.Target.empty()) << c.target;
      EXPECT_NE(check.Refusal.find("Lien refusé"), std::string::npos) << c.target;
    }
  }
  // The message names the refused target and why.
  const LinkCheck exe = CheckLinkTarget("C:\\RESULT\\..\\x.exe");
  EXPECT_NE(exe.Refusal.find("C:\\RESULT\\..\\x.exe"), std::string::npos) << exe.Refusal;
  EXPECT_NE(exe.Refusal.find(".exe"), std::string::npos) << exe.Refusal;
  EXPECT_NE(CheckLinkTarget("javascript:alert(1)").Refusal.find("javascript:"), std::string::npos);
}

// Every way of writing a path to another machine, as the file system and the shell read them.
TEST(LinkTargetTest, NetworkPathsInEveryForm) {
  const std::pair<const char*, bool> cases[] = {
      {"\\\\127.0.0.1\\share\\photo.jpg", true},
      {"//server/share/m42.jpg", true},
      {"\\/localhost/share/x.jpg", true},
      {"/\\server\\share\\x.jpg", true},
      {"  \\\\server\\x.jpg", true},  // blanks before
      {"\\\\?\\UNC\\server\\share\\x.jpg", true},
      {"\\??\\UNC\\server\\share\\x.jpg", true},
      {"file://server/share/m42.jpg", true},
      {"FILE:\\\\server\\share\\m42.jpg", true},
      {"file:////server/share/m42.jpg", true},
      {"file://localhost//server/share/m42.jpg", true},
      {"%5C%5Cserver%5Cshare%5Cx.jpg", true},  // escaped
      {"file:%2F%2Fserver/x.jpg", true},
      {"%255C%255Cserver%255Cx.jpg", true},  // escaped twice
      {"C:\\Photos\\m42.jpg", false},
      {"C:/Photos/m42.jpg", false},
      {"\\Photos\\m42.jpg", false},  // from the root of the current drive
      {"m42.jpg", false},
      {"file:///C:/Photos/m42.jpg", false},
      {"file://localhost/C:/Photos/m42.jpg", false},
      {"C:\\100%25\\m42.jpg", false},
      {"", false},
  };
  for (const auto& [path, network] : cases) {
    EXPECT_EQ(IsNetworkPath(path), network) << path;
    // The link check refuses each of them (and says why).
    if (network) {
      const LinkCheck check = CheckLinkTarget(path);
      EXPECT_FALSE(check.Allowed) << path;
    }
  }
  EXPECT_NE(CheckLinkTarget("\\/localhost/share/x.jpg").Refusal.find("réseau"), std::string::npos);
}

TEST(LinkTargetTest, FoldersAttachmentsAndOverlongLinksAreRefusedWithAReason) {
  nltest::TestFolder folder;
  std::filesystem::create_directories(folder.File("w.jpg"));
  folder.Write("m42.jpg", "x");
  const LinkCheck directory = CheckLinkTarget(folder.File("w.jpg"));
  EXPECT_FALSE(directory.Allowed);
  EXPECT_NE(directory.Refusal.find("dossier"), std::string::npos) << directory.Refusal;
  EXPECT_TRUE(CheckLinkTarget(folder.File("m42.jpg")).Allowed);

  const std::pair<const char*, bool> mails[] = {
      {"mailto:club@example.org?subject=M42&body=Salut", true},
      {"mailto:club@example.org?attach=C:\\pellary.xml", false},
      {"mailto:club@example.org?subject=x&Attachment=%22C:\\a.txt%22", false},
      {"mailto:club@example.org?%61ttach=C:\\a.txt", false},  // escaped name
  };
  for (const auto& [mail, allowed] : mails)
    EXPECT_EQ(CheckLinkTarget(mail).Allowed, allowed) << mail;
  EXPECT_NE(CheckLinkTarget("mailto:a@b.org?attach=x").Refusal.find("joint"), std::string::npos);

  // 64 KB: refused with a message instead of failing silently in the shell.
  const std::string longLink = "http://example.org/" + std::string(64 * 1024, 'a');
  const LinkCheck tooLong = CheckLinkTarget(longLink);
  EXPECT_FALSE(tooLong.Allowed);
  EXPECT_NE(tooLong.Refusal.find("trop long"), std::string::npos);
  EXPECT_LT(tooLong.Refusal.size(), 1000u);  // the message does not carry the whole link
  EXPECT_TRUE(CheckLinkTarget("http://example.org/" + std::string(2000, 'a')).Allowed);
}

}  // namespace
}  // namespace core
