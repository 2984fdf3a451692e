// The web client against the promotion server on loopback: answers, every way an answer can go
// wrong, images with their size check, redirects, dropped handles and going offline.
#include <gtest/gtest.h>

#include "platform/net/image.h"
#include "platform/net/url.h"
#include "platform/sdl/image_decoder.h"
#include "server_fixture.h"

namespace {

using eng::net::BodyKind;
using eng::net::Http;
using eng::net::Request;
using net_test::ServerFixture;

class HttpTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    eng::sdl::install_image_decoder();
    put("list.json", R"([{"id":3}])");
    put("icon.png", net_test::tiny_png());
    put("huge.png", net_test::png_header(20000, 20000));
    put("not-a-picture.png", "<html>no picture here</html>");
    serve();
  }

  const eng::net::Response& fetch(const std::string& path, BodyKind kind = BodyKind::Text) {
    req = http.get(url(path), kind);
    EXPECT_TRUE(poll_until(http, [&] { return req.done(); }));
    return req.response();
  }

  Http http;
  Request req;
};

TEST_F(HttpTest, TextAnswerWithStatusAndTheGamesOwnHeaders) {
  const auto& r = fetch("/list.json");
  EXPECT_TRUE(r.ok()) << r.describe();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"([{"id":3}])");
  EXPECT_EQ(http.in_flight(), 0u);
  const std::string headers = server.last_headers("/list.json");
  EXPECT_NE(headers.find(std::string("User-Agent: ") + eng::net::kUserAgent), std::string::npos) << headers;
  EXPECT_EQ(headers.find("Cookie"), std::string::npos) << headers;
  EXPECT_EQ(headers.find("Referer"), std::string::npos) << headers;
}

// Each broken answer ends as a failure the caller can tell apart, and no sooner than it must.
struct Broken {
  const char* name;
  promo_server::Fault fault;
  int status;              // expected status (0: none)
  const char* error_part;  // expected in the error text (empty: no error, a plain status)
  double timeout;          // short only where the case is about the clock, so a loaded machine cannot
                           // turn a cut or an oversized answer into a time-out
};

TEST_F(HttpTest, BrokenAnswersFailCleanly) {
  const Broken cases[] = {
      {"not found", {.status = 404}, 404, "", 5},
      {"server error", {.status = 500}, 500, "", 5},
      {"never answers", {.delay_seconds = 30}, 0, "timed out", 0.3},
      {"cut in the middle", {.truncate = true}, 200, "cut short", 5},
      {"fifty mebibytes without a length", {.pad_to_bytes = 50u << 20}, 200, "larger than 256 KiB", 5},
      {"a slow trickle", {.trickle_bytes_per_second = 20}, 200, "timed out", 0.3},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    http.set_timeout(c.timeout);
    server.set_fault("/list.json", c.fault);
    const auto& r = fetch("/list.json");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, c.status);
    if (*c.error_part) {
      EXPECT_NE(r.error.find(c.error_part), std::string::npos) << r.error;
    } else {
      EXPECT_EQ(r.error, "");
    }
    EXPECT_LE(r.body.size(), eng::net::kTextCap);
  }
}

TEST_F(HttpTest, ARefusedConnectionAndAnAddressThatIsNotWebAreErrors) {
  const std::string gone = url("/list.json");
  server.stop();
  const std::string targets[] = {gone, "file:///etc/hostname", "ftp://127.0.0.1/x", "not an address"};
  for (const std::string& t : targets) {
    SCOPED_TRACE(t);
    Request r = http.get(t, BodyKind::Text);
    EXPECT_FALSE(r.done());  // never at once, so a caller's state is set before its answer comes
    ASSERT_TRUE(poll_until(http, [&] { return r.done(); }));
    EXPECT_FALSE(r.response().ok());
    EXPECT_NE(r.response().error, "");
  }
}

TEST_F(HttpTest, RedirectsOnlyToTheWebAndAtMostThree) {
  const auto go = [&](const std::string& to) { return "/go?to=" + eng::net::url_encode(to); };
  // Two hops land; four are too many; a hop to a file is refused.
  EXPECT_TRUE(fetch(go(url(go(url("/list.json"))))).ok());
  const std::string four = go(url(go(url(go(url(go(url("/list.json"))))))));
  EXPECT_NE(fetch(four).error.find("redirect"), std::string::npos) << req.response().error;
  const auto& to_file = fetch(go("file:///etc/hostname"));
  EXPECT_FALSE(to_file.ok());
  EXPECT_EQ(to_file.body.find("localhost"), std::string::npos);
}

TEST_F(HttpTest, ImagesAreDecodedOnlyWhenTheyAreSmallEnoughPictures) {
  const auto& good = fetch("/icon.png", BodyKind::Image);
  ASSERT_TRUE(good.ok()) << good.describe();
  ASSERT_TRUE(good.image);
  EXPECT_EQ(good.image->width, 2);
  EXPECT_EQ(good.image->height, 1);
  EXPECT_EQ(good.image->rgba[0], 255);  // red first
  EXPECT_EQ(good.image->rgba[6], 255);  // then blue

  const std::pair<const char*, const char*> bad[] = {
      {"/huge.png", "more than 2048"},
      {"/not-a-picture.png", "not an image"},
      {"/missing.png", ""},
  };
  for (const auto& [path, why] : bad) {
    SCOPED_TRACE(path);
    const auto& r = fetch(path, BodyKind::Image);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.image);
    EXPECT_NE(r.describe().find(*why ? why : "HTTP 404"), std::string::npos) << r.describe();
  }
}

TEST_F(HttpTest, ADroppedHandleAbortsItsTransferAndADetachedOneRunsToTheEnd) {
  server.set_fault("/slow", {.delay_seconds = 30});
  {
    Request dropped = http.get(url("/slow"), BodyKind::Text);
    http.poll();
    EXPECT_EQ(http.in_flight(), 1u);
  }
  http.poll();
  EXPECT_EQ(http.in_flight(), 0u);

  int calls = 0;
  Request report = http.get(url("/hit/3"), BodyKind::Text, [&](const eng::net::Response&) { ++calls; });
  report.detach();
  ASSERT_TRUE(settle(http));
  EXPECT_EQ(server.hits("/hit/3"), 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, GoingOfflineFailsTransfersInFlightAndOnlineAgainWorks) {
  server.set_fault("/list.json", {.delay_seconds = 0.5});
  Request r = http.get(url("/list.json"), BodyKind::Text);
  http.poll(true);
  http.poll(false);
  ASSERT_TRUE(r.done());
  EXPECT_EQ(r.response().error, "offline");
  server.clear_faults();
  EXPECT_TRUE(fetch("/list.json").ok());
}

TEST(ImageHeader, SizesFromTheHeaderAlone) {
  eng::net::ImageHeader h;
  std::string error;
  ASSERT_TRUE(eng::net::read_image_header(net_test::png_header(300, 200), h, error)) << error;
  EXPECT_EQ(h.format, eng::net::ImageFormat::Png);
  EXPECT_EQ(h.width, 300);
  EXPECT_EQ(h.height, 200);

  // A baseline JPEG: start of image, an application segment, then the frame with 480 x 640.
  const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x02\x80\x01\xE0\x03", 18);
  ASSERT_TRUE(eng::net::read_image_header(jpeg, h, error)) << error;
  EXPECT_EQ(h.format, eng::net::ImageFormat::Jpeg);
  EXPECT_EQ(h.width, 480);
  EXPECT_EQ(h.height, 640);

  for (const std::string& bad : {std::string(), std::string("\x89PNG\r\n\x1a\n", 8), std::string("GIF89a\x01\x00\x01\x00"),
                                 std::string("true\n"), net_test::png_header(0, 5)}) {
    EXPECT_FALSE(eng::net::read_image_header(bad, h, error)) << bad;
  }
}

}  // namespace
