// The promotion's icon list under random answers: the list reader keeps at most its cap of
// records, each of a capped number of members, and counts the rest; an icon record that may
// be shown has a package name of letters, digits, "_" and "." only, and icon and click
// addresses that are http or https without blanks or control bytes; its store page is a web
// address too. A single record reads the same way.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/http.h"
#include "platform/net/records.h"
#include "platform/net/url.h"
#include "promo/icon_ad.h"
#include "promo/server_icon_ad.h"

namespace {

void broken(const char* what) {
  std::fprintf(stderr, "icon list reader broke its promise: %s\n", what);
  std::abort();
}

bool starts_without_case(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Checked here on its own terms, not through the reader's helper.
bool plain_web_address(std::string_view url) {
  if (!starts_without_case(url, "http://") && !starts_without_case(url, "https://")) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

void check_ad(const ts::IconAd& ad, std::size_t text_size) {
  if (ad.bundle_id.size() > text_size || ad.image_link.size() > text_size || ad.hit_link.size() > text_size)
    broken("a field longer than the answer");
  if (!ad.usable()) return;
  if (ad.bundle_id.empty() || ad.bundle_id.size() > 255) broken("a shown record's package name of an unsound length");
  for (char c : ad.bundle_id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') broken("a shown record's package name");
  if (!plain_web_address(ad.image_link)) broken("a shown record's icon address is not http(s)");
  if (!plain_web_address(ad.hit_link)) broken("a shown record's click address is not http(s)");
  const std::string page = ad.store_page("https://play.example.com/");
  if (!plain_web_address(page) || !eng::net::is_web_address(page)) broken("a store page that is not a web address");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > eng::net::kTextCap) return 0;  // the client cuts a longer answer off before this
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::size_t kCap = ts::ServerIconAD::kMaxRecords;

  eng::net::RecordList list;
  std::string error;
  if (eng::net::read_record_list(text, kCap, list, error)) {
    if (list.records.size() > kCap) broken("more records than the cap");
    if (list.over_limit > 0 && list.records.size() != kCap) broken("records skipped before the cap was reached");
    if (list.not_object_positions.size() > list.not_objects) broken("more positions than skipped elements");
    for (const eng::net::FlatRecord& r : list.records) {
      if (r.size() > eng::net::kMaxRecordMembers) broken("a record with more members than the cap");
      check_ad(ts::IconAd::from_record(r), size);
    }
  } else {
    if (error.empty()) broken("a refused list without a reason");
    if (!list.records.empty() || list.not_objects != 0 || list.over_limit != 0) broken("a refused list kept something");
  }

  eng::net::FlatRecord one;
  std::string one_error;
  if (eng::net::read_record(text, one, one_error)) {
    if (one.size() > eng::net::kMaxRecordMembers) broken("a record with more members than the cap");
  } else if (one_error.empty()) {
    broken("a refused record without a reason");
  }
  check_ad(ts::IconAd::CreateIconFromJSON(text), size);
  return 0;
}
