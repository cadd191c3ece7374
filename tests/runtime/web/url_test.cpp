/*
 * Checks the URL helpers on plain strings, with no server or network: which addresses may be
 * fetched, and how addresses are joined, given a time query and turned into signature addresses.
 */
#include "runtime/web/url.h"

#include <gtest/gtest.h>

namespace bc::web {
namespace {

// The scheme is matched without regard to case, an empty host is refused, and a blank or newline
// anywhere rules the address out.
TEST(Url, OnlyHttpAndHttpsWithAHostAreFetched) {
  struct Case {
    const char* url;
    bool fetchable;
  } cases[] = {
      {"http://127.0.0.1:8080/a.xml", true},  {"HTTPS://example.test/x?1", true},
      {"https://h", true},                    {"file:///etc/passwd", false},
      {"ftp://h/x", false},                   {"mailto:a@b", false},
      {"http://", false},                     {"http:///path", false},
      {"http://h/a b", false},                {"http://h/a\nb", false},
      {"/brindlecove/assets1/x", false},      {"javascript:alert(1)", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isFetchableUrl(c.url), c.fetchable) << c.url;
}

TEST(Url, ServerAddressesAreBuiltAsTheGameNamesThem) {
  // One slash ends up between host and path, whether both sides bring one or neither does.
  EXPECT_EQ(joinUrl("http://h/", "/verxml/brindlecove.xml"), "http://h/verxml/brindlecove.xml");
  EXPECT_EQ(joinUrl("http://h", "brindlecove/assets1/"), "http://h/brindlecove/assets1/");
  EXPECT_EQ(withTimeQuery("http://h/news.xml", 1234), "http://h/news.xml?1234");
  EXPECT_EQ(withTimeQuery("http://h/outnw.json", 77, "k"), "http://h/outnw.json?k77");
  // An address that already has a query gets the time appended with & instead of a second question
  // mark.
  EXPECT_EQ(withTimeQuery("http://h/a?x=1", 5), "http://h/a?x=1&5");
  EXPECT_EQ(signatureUrlOf("http://h/Caskel_6.json"), "http://h/Caskel_6.json.sig");
  // The suffix belongs to the path, so it goes before the query.
  EXPECT_EQ(signatureUrlOf("http://h/landscape.json?99"), "http://h/landscape.json.sig?99");
}

}  // namespace
}  // namespace bc::web
