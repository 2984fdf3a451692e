// The headless runner's scripts: one command a line, `#` starts a comment.
//
//   wait S                    advance S seconds of real time, frame by frame
//   press X Y                 pointer down at world point (X, Y) of the main camera's view
//   move X Y [S]              move the held pointer there over S seconds (default one frame)
//   release                   pointer up
//   tap X Y                   press, one frame, release
//   drag X1 Y1 X2 Y2 [S]      press, move over S seconds (default 0.5), release
//   click NAME                press the UI button on the active object named NAME
//   call CLASS OP [N]         run operation OP (with int N) on every active CLASS component
//   key back                  press the back key for one frame
//   net online|offline        what network reachability reports from now on
//   net settle [S]            frames at 60 a second of real time until no web request is in
//                             flight, at most S seconds (default 5)
//   shot FILE.png             write a screenshot into the output folder
//   dump FILE.json            write the scene dump into the output folder
//
// A whole script is checked before anything runs; the first bad line is reported with its
// number, and words echoed in the report have their control bytes escaped. A UTF-8 byte-order
// mark at the start is skipped. Points lie within kMaxCoordinate of the origin (far beyond any
// screen of any area), seconds within 0 and kMaxWaitSeconds, and file names stay inside the
// output folder (relative, no "..", no control bytes).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ts::app {

inline constexpr float kMaxWaitSeconds = 3600;  // per command; longer runs split into lines
inline constexpr float kDefaultSettleSeconds = 5;
inline constexpr float kMaxCoordinate = 1000;   // world units, either way on each axis

struct Command {
  enum class Kind { Wait, Press, Move, Release, Tap, Drag, Click, Call, KeyBack, Net, NetSettle, Shot, Dump };
  Kind kind = Kind::Wait;
  int line = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float seconds = 0;          // wait, move, drag
  bool has_seconds = false;
  std::string name;           // click: object name; call: class; shot/dump: file
  std::string op;             // call
  std::optional<int> arg;     // call
  bool online = true;         // net
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<Command> commands;
};

// Parses a whole script; on the first bad line returns false and fills `error`.
bool parse_script(std::string_view text, Script& out, ScriptError& error);

// The text with control bytes and backslashes written as escapes (\n, \t, \x1b, \\), safe to
// echo to a terminal or a log.
std::string escaped(std::string_view text);

}  // namespace ts::app
