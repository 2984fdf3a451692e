// Small helpers for web addresses.
#pragma once

#include <string>
#include <string_view>

namespace eng::net {

// Percent-encodes everything but letters, digits and "-._~", for a query value.
std::string url_encode(std::string_view text);

// An absolute http or https address with a host and no white space or control characters.
bool is_web_address(std::string_view url);

}  // namespace eng::net
