// The shared game state: one plain object per process, made on first use and never replaced.
// It lives with the common types because the promotion panel (promo/, below the shell) fills
// in the server's answers.
#pragma once

#include <memory>
#include <string>

#include "platform/render/picture.h"

namespace ts {

class GameManager {
 public:
  // The single instance; empty until first asked for through Instance().
  static inline std::unique_ptr<GameManager> instance;
  static GameManager& Instance() {
    if (!instance) instance = std::make_unique<GameManager>();
    return *instance;
  }

  template <class V>
  static void visit_statics(V& v) {
    v.handle("GameManager.instance", instance);
  }

  bool b_ExitDialogEnable = false;  // true while the exit dialog is slid in
  std::string boolyesno;            // the promotion panel's status answer
  std::string link;                 // the promotion panel's link answer
  bool link_answered = false;       // `link` came from the server (an empty answer counts)
  std::shared_ptr<eng::Texture> texture;  // the downloaded promotion picture; empty unless one came
};

}  // namespace ts
