// The game's process-wide statics (per-class flags and single-instance handles) are reached
// through visitors, so that the tests' reset and the scene dump walk one list. Each family
// offers `template <class V> static void visit_statics(V& v)`, which calls for every static:
//   v.value(name, field, start)   a flag: `name` reads "Class.field", `start` is its value at
//                                 the start of a run
//   v.handle(name, handle)        a single-instance handle, empty at the start of a run
//   v.internal(field, start)      bookkeeping that no one outside the class reads (not dumped)
#pragma once

#include <string_view>

namespace ts {

// Puts every visited static back to its start value.
struct ResetStatics {
  template <class T>
  void value(std::string_view /*name*/, T& field, T start) {
    field = start;
  }
  template <class H>
  void handle(std::string_view /*name*/, H& h) {
    h.reset();
  }
  template <class T>
  void internal(T& field, T start) {
    field = start;
  }
};

}  // namespace ts
