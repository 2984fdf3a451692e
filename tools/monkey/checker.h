// The toddler monkey's checker: what must hold at every dump of a random play, whatever the
// child did before it (the finger is up and things have had a moment to settle).
//
//   - no position, scale or turn anywhere that is not a number;
//   - every character of a visited area exists once, in its slot on the roster's layer or in
//     the area on a placed layer, where a pan can show it; nothing is left carried;
//   - every loose prop is where a pan can show it and not under a screen button with the
//     camera at either end of its pan or where it is, and no prop is left at the carried order;
//   - the shown area's camera lock is back, its roster's flag agrees with its panel;
//   - props sitting on characters are listed once each and still exist;
//   - each area's props, counted by kind, stay as many as the first time the area was seen,
//     except the kinds that the game's rules make or take away (the allowance table).
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class World;
class Object;
}

namespace ts::monkey {

// A kind of prop that a rule of the game treats apart: its count may grow or shrink, or it may
// come to rest at the carried order. `kind` matches a prop whose kind (see kind_of) starts
// with it; an empty area matches every area.
struct Allowance {
  std::string_view area;  // the area root's name
  std::string_view kind;
  bool may_grow;
  bool may_shrink;
  bool rests_at_carried_order;
  std::string_view rule;  // which rule, for the reader
};
extern const std::vector<Allowance> kAllowances;

// A prop's kind: "shirt garment" and "trouser garment" by their object layers (a garment
// changes its name when it is exchanged), otherwise its name less a trailing number,
// "(Clone)" or spaces.
std::string kind_of(std::string_view name, int layer = 0);

class Checker {
 public:
  // Looks at the world as it is at the dump `file`; failures are kept.
  void check(eng::World& world, const std::filesystem::path& file);

  const std::vector<std::string>& failures() const { return failures_; }
  // Seconds of play (frames at 60 a second, whatever the game's time scale) on each screen, by
  // its root's name, between the first dump and the last.
  const std::map<std::string, double>& seconds_per_screen() const { return seconds_; }
  double first_time() const { return first_time_; }  // real time of the first dump; -1 before it
  int dumps() const { return dumps_; }

 private:
  void fail(const std::string& where, const std::string& what);
  template <class Ctl, class Lock>
  void check_area(eng::World& w, std::string_view root_name, bool shown, float ground_y);

  std::vector<std::string> failures_;
  std::set<std::string> told_;  // one failure line per kind and object
  std::map<std::string, double> seconds_;
  std::map<std::string, std::map<std::string, int>> first_counts_;  // area -> kind -> props
  std::map<std::string, int> first_characters_;
  double first_time_ = -1, last_time_ = -1;
  std::string last_screen_;
  std::string file_;
  int dumps_ = 0;
};

}  // namespace ts::monkey
