// The game's sounds, synthesised when first needed (or in the background) for the world's
// audio, and the names of their clips. Sound objects in the scene play these by name.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Audio;
class LazyClip;
}

namespace ts::scene {

namespace clips {
inline constexpr std::string_view kPickUp = "pick_up";      // "DownSound": a rising pop
inline constexpr std::string_view kPutDown = "put_down";    // "UpSound": a soft falling pop
inline constexpr std::string_view kMunch = "munch";         // "EatingSound"
inline constexpr std::string_view kGulp = "gulp";           // "DrinkingSound"
inline constexpr std::string_view kSwish = "swish";         // "DressSound"
inline constexpr std::string_view kClang = "clang";         // "TrashSound"
inline constexpr std::string_view kTheme = "theme";         // the background music loop
inline constexpr std::string_view kWaves = "waves";         // the beach's background loop
inline constexpr std::string_view kBoombox = "boombox";     // the beach's music system loop
inline constexpr std::string_view kReef = "reef";           // the underwater background loop
inline constexpr std::string_view kMermaid = "mermaid";     // a mermaid's song
inline constexpr std::string_view kMermaidTune = "mermaid_tune";  // the other mermaid's song, a loop
inline constexpr std::string_view kEngine = "engine";       // the jet ski's and the boat's hum, a loop
inline constexpr std::string_view kMotor = "motor";         // the submarine's deep hum, a loop
inline constexpr std::string_view kShower = "shower";       // running water, a loop
inline constexpr std::string_view kBlip = "blip";           // a tap on a fish or a tap button
inline constexpr std::string_view kSplash = "splash";
inline constexpr std::string_view kThrow = "throw";
inline constexpr std::string_view kCatch = "catch";
inline constexpr std::string_view kClick = "click";
inline constexpr std::array<std::string_view, 3> kGuitar = {"guitar1", "guitar2", "guitar3"};
inline constexpr std::array<std::string_view, 3> kDrums = {"drums1", "drums2", "drums3"};
// The answers to a touch, three takes each so that repeated taps do not grate.
inline constexpr std::array<std::string_view, 3> kTapClick = {"tap1", "tap2", "tap3"};    // a screen button
inline constexpr std::array<std::string_view, 3> kHappy = {"happy1", "happy2", "happy3"};  // a character lifted
inline constexpr std::array<std::string_view, 3> kLand = {"land1", "land2", "land3"};      // a character put down
// What scenery says when tapped.
inline constexpr std::string_view kKnock = "knock";      // wood: furniture, frames
inline constexpr std::string_view kBoing = "boing";      // a springy hop
inline constexpr std::string_view kChime = "chime";      // a clock's or a lamp's bell
inline constexpr std::string_view kCreak = "creak";      // a door or a lid opening
inline constexpr std::string_view kBubbles = "bubbles";  // a burst of bubbles
inline constexpr std::string_view kRustle = "rustle";    // cloth, leaves, weed
inline constexpr std::string_view kClack = "clack";      // stone and shell
inline constexpr std::string_view kTwinkle = "twinkle";  // a spin: the sun, a coin, a star
}  // namespace clips

// Adds every clip above to `audio` (replacing clips of the same names). The clips are shared by
// every world of the process and each is made at most once.
void add_sounds(eng::Audio& audio);

// Every clip above afresh, none made yet (for measuring the synthesis).
std::vector<std::shared_ptr<eng::LazyClip>> make_clips();

}  // namespace ts::scene
