// Reading flat records out of JSON: the icon list's wire format and what a real parser must
// also take (white space, braces inside values), what it skips, and what it refuses.
#include <gtest/gtest.h>

#include "platform/net/http.h"
#include "platform/net/records.h"
#include "platform/net/url.h"

namespace {

using eng::net::FlatRecord;
using eng::net::RecordList;

constexpr std::size_t kMax = 100;

std::vector<int> ids(const RecordList& l) {
  std::vector<int> out;
  for (const FlatRecord& r : l.records) out.push_back(r.get_int("id", -1));
  return out;
}

TEST(RecordList, BodiesOfTheWireFormatAndBeyond) {
  struct Case {
    const char* body;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {R"([{"id":3,"bundle_id":"com.a.b","image_url":"u","active":true,"image_link":"http://x/i.png","hit_link":"http://x/h"}])",
       {3}},
      {R"([{"id":1},{"id":2},{"id":3}])", {1, 2, 3}},
      {"[]", {}},
      {" [ { \"id\" : 7 } ,\n { \"id\" : 8 } ]\n", {7, 8}},  // white space anywhere
      {R"([{"id":4,"bundle_id":"a}b"},{"id":5}])", {4, 5}},  // a brace inside a value
      {R"([{"id":6,"extra":{"nested":[1,{"id":99}]}}])", {6}},  // a nested member is ignored
      {R"([{}])", {-1}},                                      // a member missing keeps the default asked for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    RecordList l;
    std::string error;
    ASSERT_TRUE(eng::net::read_record_list(c.body, kMax, l, error)) << error;
    EXPECT_EQ(ids(l), c.ids);
    EXPECT_EQ(l.not_objects, 0u);
  }
}

TEST(RecordList, FieldsByNameWithDefaultsForTheWrongKind) {
  RecordList l;
  std::string error;
  ASSERT_TRUE(eng::net::read_record_list(
      R"([{"id":"3","active":1,"bundle_id":7,"image_link":"http://x/a.png"},{"id":2.0,"active":true,"id":5}])", kMax, l,
      error));
  ASSERT_EQ(l.records.size(), 2u);
  EXPECT_EQ(l.records[0].get_int("id", -1), -1);  // a string is not a number
  EXPECT_FALSE(l.records[0].get_bool("active"));
  EXPECT_EQ(l.records[0].get_string("bundle_id"), "");
  EXPECT_EQ(l.records[0].get_string("image_link"), "http://x/a.png");
  EXPECT_EQ(l.records[1].get_int("id"), 5);  // the later of two members wins
  EXPECT_TRUE(l.records[1].get_bool("active"));
  RecordList big;
  ASSERT_TRUE(eng::net::read_record_list(R"([{"id":4294967296},{"id":1.5}])", kMax, big, error));
  EXPECT_EQ(ids(big), (std::vector<int>{-1, -1}));
}

TEST(RecordList, ElementsThatAreNotObjectsAreSkippedAndTheListIsCapped) {
  RecordList l;
  std::string error;
  ASSERT_TRUE(eng::net::read_record_list(R"([1,{"id":1},"x",[{"id":9}],null,{"id":2}])", kMax, l, error));
  EXPECT_EQ(ids(l), (std::vector<int>{1, 2}));
  EXPECT_EQ(l.not_objects, 4u);
  EXPECT_EQ(l.not_object_positions, (std::vector<std::size_t>{0, 2, 3, 4}));

  std::string thousand = "[";
  for (int i = 0; i < 1000; ++i) thousand += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + "}";
  thousand += "]";
  ASSERT_TRUE(eng::net::read_record_list(thousand, kMax, l, error));
  ASSERT_EQ(l.records.size(), kMax);
  EXPECT_EQ(l.records.back().get_int("id"), 99);
  EXPECT_EQ(l.over_limit, 900u);
}

// An answer of one record with tens of thousands of members (a full text answer of them) was
// read member by member against every member before it: the frame that read it froze. A record
// keeps its first members only; a later member of a name it kept still replaces the value.
TEST(RecordList, ARecordKeepsOnlyItsFirstMembers) {
  std::string body = R"([{"id":1,"bundle_id":"com.a","image_link":"http://x/i.png")";
  for (int i = 0; body.size() < eng::net::kTextCap - 100; ++i) body += ",\"m" + std::to_string(i) + "\":0";
  body += R"(,"id":2,"late":3},{"id":7}])";
  ASSERT_LE(body.size(), eng::net::kTextCap);
  RecordList l;
  std::string error;
  ASSERT_TRUE(eng::net::read_record_list(body, kMax, l, error)) << error;
  ASSERT_EQ(l.records.size(), 2u);
  EXPECT_LE(l.records[0].size(), eng::net::kMaxRecordMembers);
  EXPECT_EQ(l.records[0].get_int("id"), 2);
  EXPECT_EQ(l.records[0].get_string("image_link"), "http://x/i.png");
  EXPECT_FALSE(l.records[0].has("late"));
  EXPECT_EQ(l.records[1].get_int("id"), 7);
  FlatRecord one;
  const std::size_t first_end = body.rfind(",{");
  ASSERT_TRUE(eng::net::read_record(body.substr(1, first_end - 1), one, error)) << error;
  EXPECT_LE(one.size(), eng::net::kMaxRecordMembers);
}

TEST(RecordList, TextThatIsNotAJsonArrayIsRefused) {
  std::string deep(100000, '[');  // nesting costs no stack
  for (const std::string& body : {std::string(""), std::string("true\n"), std::string(R"({"id":3})"),
                                  std::string("<html>oops</html>"), std::string(R"([{"id":3})"), deep}) {
    RecordList l;
    std::string error;
    EXPECT_FALSE(eng::net::read_record_list(body, kMax, l, error)) << body.substr(0, 20);
    EXPECT_NE(error, "");
    EXPECT_TRUE(l.records.empty());
  }
}

TEST(Record, OneObject) {
  FlatRecord r;
  std::string error;
  ASSERT_TRUE(eng::net::read_record(R"( {"id":3,"bundle_id":"com.a"} )", r, error)) << error;
  EXPECT_EQ(r.get_int("id"), 3);
  EXPECT_EQ(r.get_string("bundle_id"), "com.a");
  EXPECT_FALSE(eng::net::read_record("[{}]", r, error));
  EXPECT_FALSE(eng::net::read_record("{", r, error));
}

TEST(Url, EncodingAndWebAddresses) {
  EXPECT_EQ(eng::net::url_encode("com.a_b-1~"), "com.a_b-1~");
  EXPECT_EQ(eng::net::url_encode("a&b=c d/é"), "a%26b%3Dc%20d%2F%C3%A9");
  for (const char* good : {"http://a", "https://a.b/c?d=e", "HTTPS://A:8080/"}) EXPECT_TRUE(eng::net::is_web_address(good)) << good;
  for (const char* bad : {"", "javascript:alert(1)", "file:///etc", "market://details?id=x", "http://", "https:///x",
                          "http://a b", "http://a\n", "//a/b"})
    EXPECT_FALSE(eng::net::is_web_address(bad)) << bad;
}

}  // namespace
