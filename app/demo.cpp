#include "app/runner.h"

namespace ts::app {

// A short look around whatever scene is built: settle, tap the middle, drag across.
const char* const kDemoScript = R"(# Built-in demo
wait 1
shot demo_1_start.png
tap 0 0
wait 1
shot demo_2_tap.png
drag -3 -1 3 -1 1
wait 0.5
shot demo_3_drag.png
dump demo.json
)";

}  // namespace ts::app
