// The shell's panels over every screen: the parental gate (and, beside it, the exit dialog and
// the progress overlays).
#pragma once

#include "scene/builder.h"

namespace ts::scene {

struct ShellPanels {
  eng::Object* gate = nullptr;  // the gate's canvas, with ParentalGate
};

ShellPanels build_shell_panels(Builder& b);

}  // namespace ts::scene
