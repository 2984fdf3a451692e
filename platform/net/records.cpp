/*
 * Turns JSON text into flat records in one pass over parser events. run feeds the text to a
 * Reader, whose callbacks track nesting depth: a record opens and closes at record_depth, and
 * scalars one level deeper become its members. A finished record goes to `single` or to the
 * caller's list, depending on the expected top value. A callback that returns false stops the
 * parse, and run then passes on the reason.
 */
#include "platform/net/records.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng::net {

namespace {

constexpr std::size_t kPositionsKept = 10;

// Reads the text as a stream of events without building a tree, so that nesting however deep
// costs no stack and values nobody keeps cost no memory. Depth 0 is the text's top value.
class Reader : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Keeps a reference to `out`, which must outlive the reader. When a single object is expected
  // the list is never touched.
  Reader(bool top_is_array, std::size_t max_records, RecordList& out)
      : top_is_array_(top_is_array), max_(max_records), out_(out) {}

  std::string error;
  bool saw_top = false;

  // A null member is stored as monostate: has() finds it, while the typed getters return their
  // fallback.
  bool null() override { return scalar(std::monostate{}); }
  bool boolean(bool v) override { return scalar(v); }
  bool number_integer(number_integer_t v) override { return scalar(static_cast<std::int64_t>(v)); }
  bool number_unsigned(number_unsigned_t v) override {
    // 9223372036854775808 does not fit the signed type, so it is kept as a double, with some loss
    // of precision.
    if (v > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) return scalar(static_cast<double>(v));
    return scalar(static_cast<std::int64_t>(v));
  }
  bool number_float(number_float_t v, const string_t& /*s*/) override { return scalar(static_cast<double>(v)); }
  bool string(string_t& v) override { return scalar(std::move(v)); }
  bool binary(binary_t& /*v*/) override { return scalar(std::monostate{}); }

  // depth_ is still the enclosing depth here. In [{"a":{"b":1}}] the outer object opens a record
  // at depth 1; the inner one only raises the depth to 3, so b is not kept.
  bool start_object(std::size_t /*n*/) override {
    if (depth_ == 0) {
      saw_top = true;
      if (top_is_array_) return refuse();
      open_record();
    } else if (depth_ == 1 && top_is_array_) {
      open_record();
    }
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    // After the decrement, only the object that opened the record is back at this depth; nested
    // ones end deeper.
    if (depth_ == record_depth()) close_record();
    return true;
  }
  bool start_array(std::size_t /*n*/) override {
    if (depth_ == 0) {
      saw_top = true;
      if (!top_is_array_) return refuse();
    } else if (depth_ == 1 && top_is_array_) {
      // The inner array counts as one element. Its contents lie deeper and are passed over.
      not_object();
    }
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ == record_depth() + 1) key_ = std::move(k);
    return true;
  }
  bool parse_error(std::size_t position, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*ex*/) override {
    if (error.empty()) error = "not JSON (at byte " + std::to_string(position) + ")";
    return false;
  }

  FlatRecord single;

 private:
  std::size_t record_depth() const { return top_is_array_ ? 1 : 0; }

  bool refuse() {
    error = top_is_array_ ? "not a JSON array" : "not a JSON object";
    return false;
  }

  void not_object() {
    // The count goes on after the list of positions is full, so a long run of bad elements costs
    // no memory.
    if (out_.not_object_positions.size() < kPositionsKept) out_.not_object_positions.push_back(position_);
    ++out_.not_objects;
    ++position_;
  }

  void open_record() {
    in_record_ = true;
    // An object past the limit is still parsed and counted, but its members are not stored. With a
    // limit of 2, three objects give two records and over_limit 1.
    keep_ = !top_is_array_ || out_.records.size() < max_;
    current_ = FlatRecord{};
  }

  void close_record() {
    in_record_ = false;
    if (!top_is_array_) {
      single = std::move(current_);
      return;
    }
    // Advances for skipped objects too, so positions refer to the array itself: in [{},5,{}] the 5
    // is at 1.
    ++position_;
    if (keep_) {
      out_.records.push_back(std::move(current_));
    } else {
      ++out_.over_limit;
    }
  }

  bool scalar(FlatRecord::Value v) {
    if (depth_ == 0) {
      saw_top = true;
      return refuse();
    }
    if (top_is_array_ && depth_ == 1) {
      // in_record_ matters for [[1]]: the 1 is at member depth, yet no record is open.
      not_object();
    } else if (in_record_ && keep_ && depth_ == record_depth() + 1) {
      current_.set(std::move(key_), std::move(v));
    }
    return true;
  }

  bool top_is_array_;
  std::size_t max_;
  RecordList& out_;
  std::size_t depth_ = 0;
  std::size_t position_ = 0;
  bool in_record_ = false;
  bool keep_ = false;
  std::string key_;
  FlatRecord current_;
};

bool run(std::string_view text, Reader& r, std::string& error) {
  // The `true` asks for strict parsing, so text after the top value is an error; the `false` means
  // comments are not accepted.
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &r, nlohmann::detail::input_format_t::json, true,
                                            false);
  if (!ok || !r.saw_top) {
    error = r.error.empty() ? "empty" : r.error;
    return false;
  }
  return true;
}

}  // namespace

const FlatRecord::Value* FlatRecord::find(std::string_view name) const {
  for (const auto& [k, v] : members_)
    if (k == name) return &v;
  return nullptr;
}

void FlatRecord::set(std::string name, Value v) {
  // The search precedes the limit test, so a known name can still be replaced in a full record.
  for (auto& [k, old] : members_)
    if (k == name) {
      old = std::move(v);
      return;
    }
  if (members_.size() < kMaxRecordMembers) members_.emplace_back(std::move(name), std::move(v));
}

int FlatRecord::get_int(std::string_view name, int fallback) const {
  const Value* v = find(name);
  if (!v) return fallback;
  if (const auto* i = std::get_if<std::int64_t>(v)) {
    if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max()) return static_cast<int>(*i);
  } else if (const auto* d = std::get_if<double>(v)) {
    // The range is tested before the cast, as converting a double that does not fit is undefined.
    // 12.0 gives 12; 12.5 gives the fallback.
    if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= std::numeric_limits<int>::min() &&
        *d <= std::numeric_limits<int>::max())
      return static_cast<int>(*d);
  }
  return fallback;
}

bool FlatRecord::get_bool(std::string_view name, bool fallback) const {
  const Value* v = find(name);
  if (const auto* b = v ? std::get_if<bool>(v) : nullptr) return *b;
  return fallback;
}

std::string FlatRecord::get_string(std::string_view name, std::string fallback) const {
  const Value* v = find(name);
  if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
  return fallback;
}

// On failure `out` keeps what it held.
bool read_record(std::string_view text, FlatRecord& out, std::string& error) {
  RecordList unused;
  Reader r(false, 1, unused);
  if (!run(text, r, error)) return false;
  out = std::move(r.single);
  return true;
}

bool read_record_list(std::string_view text, std::size_t max_records, RecordList& out, std::string& error) {
  // Emptied before parsing because open_record measures the limit against the records already in
  // it.
  out = RecordList{};
  Reader r(true, max_records, out);
  if (!run(text, r, error)) {
    // Records read before a late syntax error are dropped, so a failure never leaves a partial
    // list.
    out = RecordList{};
    return false;
  }
  return true;
}

}  // namespace eng::net
