// The HTTP client alone; the downloads through it against a server on the loopback address are
// Noctilane's tests (calculator/win/tests/downloads_wine_test.cpp).
#include "net/http_client.h"

#include <gtest/gtest.h>

namespace net {
namespace {

// Only http and https are fetched: any other address fails at once, with a reason and no body.
TEST(HttpClientTest, OtherSchemesAreRefusedByTheClient) {
  for (const char* address : {"ftp://127.0.0.1/x", "file:///C:/windows/win.ini", "127.0.0.1/x"}) {
    SCOPED_TRACE(address);
    const HttpGetResult r = HttpGet(address, {});
    EXPECT_FALSE(r.Transferred);
    EXPECT_FALSE(r.Error.empty());
    EXPECT_TRUE(r.Body.empty());
  }
}

}  // namespace
}  // namespace net
