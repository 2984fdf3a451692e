// What the promotion server answers, by path: the one place that maps requests to content.
//
//   /pavo-ads/api/getAdImg?id=N     image-ad/N.png           the image panel's picture
//   /pavo-ads/api/getAdPs?id=N      image-ad/N-link.txt      the address the picture leads to
//   /pavo-ads/api/getAdStatus?id=N  image-ad/N-status.txt    "true" to show the panel
//   /hit/...                        204, counted             click reports
//   /go?to=ADDRESS                  302 to ADDRESS           redirects, for tests
//   /ads/FILE                       FILE under the ads folder (when one is given): house ads,
//                                   {format}.json and their pictures
//   anything else                   the file of that path under the folder
//
// In .json and .txt files, "{server}" stands for the server's own address
// (http://HOST:PORT), so that a list can name icons served beside it whatever the port.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace promo_server {

class PromoServer;

struct Answer {
  int status = 200;
  std::string body;
  std::string type = "text/plain";
  std::string location;  // a redirect's target

  static Answer text(int status, std::string body) {
    Answer a;
    a.status = status;
    a.body = std::move(body);
    return a;
  }
};

using Params = std::map<std::string, std::string, std::less<>>;

Answer route(const PromoServer& server, std::string_view path, const Params& params);

}  // namespace promo_server
