#include "app/runner.h"

namespace ts::app {

// A tour of the game as a child would play it (with or without house ads): the menu (its first-run notice accepted as a
// grown-up would, so the promotion icons show), the throw, the entrance with a character and a
// hat, every area by its buttons, and the rating prompt answered with later on the way home.
// World points are the shown camera's.
const char* const kDemoScript = R"(# Built-in demo
net settle 5
wait 1.6
shot demo_01_menu.png
click PrivacyOkBtn
net settle 5
wait 0.5
shot demo_01b_menu_icons.png
click PlayBtn
wait 1.1
shot demo_02_throw.png
wait 2.4
# With house ads the loading screen's interstitial is up by now: its X closes it.
call AdCreatives CloseAd
wait 4
shot demo_03_entrance.png
wait 3.4
click RosterBtn
wait 0.6
shot demo_04_roster.png
drag -2.3 -1.56 0.5 0.4 0.5
wait 0.6
drag 4.0 -1.15 0.44 -0.91 0.6
wait 0.3
shot demo_05_hat.png
drag -3 2.5 2 2.5 0.6
wait 1
drag -3.65 -0.62 0.47 -1.40 0.6
wait 0.5
shot demo_06_apple.png
click BeachBtn
wait 3.6
shot demo_07_beach.png
click ClothBtn
wait 3.6
shot demo_08_wardrobe.png
click BeachBtn
wait 0.5
click UnderWaterBtn
wait 0.5
shot demo_09_underwater.png
wait 1.5
shot demo_09b_image_panel.png
click ImageAdCloseBtn
wait 1.2
click BeachBtn
wait 0.5
click EntranceBtn
wait 0.5
click LaterBtn
wait 0.3
click MainBtn
wait 0.5
shot demo_10_menu.png
dump demo.json
)";

}  // namespace ts::app
