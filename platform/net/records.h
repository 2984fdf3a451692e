// Plain records from JSON text: a reader that fills the fields of a flat record by member
// name, as the game's server answers need it. Only members holding a number, a boolean or a
// string are kept; members holding an object or an array are ignored. The JSON library stays
// behind this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng::net {

// Members a record keeps: the first ones of distinct names. A server's record has a handful;
// a record of thousands would make every later member a long search.
inline constexpr std::size_t kMaxRecordMembers = 64;

class FlatRecord {
 public:
  using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

  // A member's value; a member that is missing, or of another kind, gives `fallback`.
  // Numbers give an int only when they are whole and fit in 32 bits.
  int get_int(std::string_view name, int fallback = 0) const;
  bool get_bool(std::string_view name, bool fallback = false) const;
  std::string get_string(std::string_view name, std::string fallback = {}) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }

  // A later member of the same name replaces the earlier; a new name past kMaxRecordMembers is dropped.
  void set(std::string name, Value v);
  std::size_t size() const { return members_.size(); }

 private:
  const Value* find(std::string_view name) const;
  std::vector<std::pair<std::string, Value>> members_;
};

// One JSON object (white space around it allowed). False, with `error`, for anything else.
bool read_record(std::string_view text, FlatRecord& out, std::string& error);

struct RecordList {
  std::vector<FlatRecord> records;  // the objects of the array, in order, at most `max_records`
  std::size_t not_objects = 0;      // elements that were not objects, skipped
  std::vector<std::size_t> not_object_positions;  // their positions in the array (the first few)
  std::size_t over_limit = 0;       // objects past `max_records`, skipped
};

// A JSON array of flat objects. False, with `error`, when the text is not a JSON array.
bool read_record_list(std::string_view text, std::size_t max_records, RecordList& out, std::string& error);

}  // namespace eng::net
