/*
 * Escapes text for use in a query and tests whether a string is a usable http or https address.
 * Both work on bytes and need no locale.
 */
#include "platform/net/url.h"

namespace eng::net {

namespace {

bool unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `s` is folded, so `prefix` must be given in lower case.
bool starts_without_case(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(s[i]) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string url_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // High half first, one escape per byte: the UTF-8 bytes C3 A9 become %C3%A9.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

bool is_web_address(std::string_view url) {
  std::size_t rest = 0;
  if (starts_without_case(url, "http://")) {
    rest = 7;
  } else if (starts_without_case(url, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  for (char ch : url)
    if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7F) return false;
  const std::string_view after = url.substr(rest);
  // With no delimiter this is npos, and the authority is everything that remains.
  const std::size_t host_end = after.find_first_of("/?#");
  const std::string_view authority = after.substr(0, host_end);
  const std::size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

}  // namespace eng::net
