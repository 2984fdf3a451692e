// The beach's one process-wide flag of its collectables, kept here so that the list of the
// game's statics (areas/game_statics.h) can reach it below the collectables' layer.
#pragma once

namespace ts {

struct BeachGuitarFlag {
  // A guitar has been given to a character: hand-held items knock nothing off any hand. Every
  // beach collectable that starts clears it.
  static inline bool guiTar = false;

  template <class V>
  static void visit_statics(V& v) {
    v.value("BeachScene_CollectableObj.guiTar", guiTar, false);
  }
};

}  // namespace ts
