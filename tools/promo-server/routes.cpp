/*
 * Turns a request path and its query values into a complete answer held in memory, without
 * touching the connection. Known prefixes are tried in order, and a path that none of them takes
 * is looked up as a file. File answers share one function, which keeps the path inside its folder,
 * loads the body and fills in the server's address. Counting and faults are left to the caller.
 */
#include "tools/promo-server/routes.h"

#include <fstream>
#include <sstream>

#include "tools/promo-server/server.h"

namespace promo_server {

namespace {

// Bodies are read whole into memory, so this bounds what one request can take.
constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

Answer not_found() { return Answer::text(404, "not found\n"); }

// The extension is compared as spelled: "a.PNG" gets the general binary type.
std::string type_of(const std::filesystem::path& p) {
  const std::string ext = p.extension().string();
  // Sent as they are: with its charset named the list is not compressed on the fly, which for
  // a long list would take the server longer than a client waits.
  if (ext == ".json") return "application/json; charset=utf-8";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".webp") return "image/webp";
  if (ext == ".txt") return "text/plain; charset=utf-8";
  if (ext == ".html") return "text/html; charset=utf-8";
  return "application/octet-stream";
}

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, or a match would be found forever.
void replace_all(std::string& s, std::string_view what, const std::string& with) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

// A file under `folder`; paths that would leave it (or name a folder) are not found.
Answer file(const PromoServer& server, const std::filesystem::path& folder, std::string_view rel) {
  while (!rel.empty() && rel.front() == '/') rel.remove_prefix(1);
  // Leading slashes are gone by now, since joining an absolute path would discard the base.
  // Normalizing turns "a/../b" into "b", while "a/../../b" becomes "../b" and is refused by its
  // first part.
  const std::filesystem::path p = std::filesystem::path(std::string(rel)).lexically_normal();
  if (rel.empty() || p.is_absolute() || p.empty() || *p.begin() == "..") return not_found();
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::canonical(folder, ec);
  if (ec) return not_found();
  // Links are resolved on both sides, so a link that leads out of the folder fails the comparison
  // below. That compares whole path parts: /srv/ad is no prefix of /srv/ads.
  const std::filesystem::path full = std::filesystem::weakly_canonical(base / p, ec);
  const auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  if (ec || b != base.end() || !std::filesystem::is_regular_file(full, ec)) return not_found();
  if (std::filesystem::file_size(full, ec) > kMaxFileBytes) return Answer::text(500, "file too large\n");
  std::ifstream in(full, std::ios::binary);
  std::ostringstream body;
  body << in.rdbuf();
  Answer a = Answer::text(200, body.str());
  a.type = type_of(full);
  // Images are left alone, as a chance match in their bytes would damage them.
  if (full.extension() == ".json" || full.extension() == ".txt") replace_all(a.body, "{server}", server.url());
  return a;
}

// The id becomes part of a file name, so only one to nine digits pass; an empty result means
// refused. Leading zeros stay: "007" names 007.png, not 7.png.
std::string id_of(const Params& params) {
  const auto it = params.find("id");
  if (it == params.end() || it->second.empty() || it->second.size() > 9) return {};
  for (char c : it->second)
    if (c < '0' || c > '9') return {};
  return it->second;
}

}  // namespace

Answer route(const PromoServer& server, std::string_view path, const Params& params) {
  constexpr std::string_view kImageAd = "/pavo-ads/api/";
  if (path.substr(0, kImageAd.size()) == kImageAd) {
    const std::string_view what = path.substr(kImageAd.size());
    const std::string id = id_of(params);
    if (id.empty()) return Answer::text(400, "an id is needed\n");
    if (what == "getAdImg") return file(server, server.folder(), "image-ad/" + id + ".png");
    if (what == "getAdPs") return file(server, server.folder(), "image-ad/" + id + "-link.txt");
    if (what == "getAdStatus") return file(server, server.folder(), "image-ad/" + id + "-status.txt");
    return not_found();
  }
  // Needs no work here, as the request handler counts each path before it calls route.
  if (path.substr(0, 5) == "/hit/") return Answer::text(204, "");
  if (path == "/go") {
    const auto to = params.find("to");
    if (to == params.end()) return Answer::text(400, "a target is needed\n");
    Answer a = Answer::text(302, "");
    a.location = to->second;
    return a;
  }
  constexpr std::string_view kHouseAds = "/ads/";
  // Without an ads folder, "/ads/x.json" falls through to the last line and is read from
  // ads/x.json in the main folder.
  if (!server.ads_folder().empty() && path.substr(0, kHouseAds.size()) == kHouseAds)
    return file(server, server.ads_folder(), path.substr(kHouseAds.size()));
  return file(server, server.folder(), path);
}

}  // namespace promo_server
