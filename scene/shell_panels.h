// The shell's panels: the exit dialog on every screen, the progress overlays of the area
// switches (canvas2, canvas3) and of the first entrance, and the parental gate.
#pragma once

#include "scene/builder.h"
#include "scene/screens.h"

namespace ts::scene {

struct ShellPanels {
  eng::Object* dialog = nullptr;   // the exit dialog, with ExitDialog
  eng::Object* canvas2 = nullptr;  // beach to wardrobe, with ExitBox2
  eng::Object* canvas3 = nullptr;  // entrance to beach, with ExitBox3
  eng::Object* canvas1 = nullptr;  // the first entrance, with ExitBox1, under the entrance's root
  eng::Object* gate = nullptr;     // the gate's canvas, with ParentalGate
};

// `menu` gives the dialog its button canvas and privacy page; the first entrance's overlay
// goes under `entrance_root`.
ShellPanels build_shell_panels(Builder& b, const MenuScreen& menu, eng::Object& entrance_root);

}  // namespace ts::scene
