// The parental gate's panel: a shaded backdrop over everything, a card with the question for
// the grown-up, a keypad of ten digits and a wordless close button.
#include "scene/shell_panels.h"

#include <string>

#include "scene/area_kit.h"
#include "scene/art.h"
#include "shell/parental_gate.h"

namespace ts::scene {

namespace {

constexpr int kGateOrder = 95;  // over every screen, panel and overlay
constexpr eng::Color kInk = art::rgb(40, 60, 110);
constexpr float kKeySize = 104;
constexpr float kKeyGap = 128;

eng::Object& gate_panel(Builder& b) {
  Node canvas = b.canvas("ParentalGate", kGateOrder);
  ParentalGate& gate = canvas.add<ParentalGate>();
  Node panel = b.image("GatePanel", canvas, {.w = 1200, .h = 800, .color = art::rgb(20, 30, 60, 190)});
  Node card = b.image("Card", panel, {.w = 820, .h = 620, .picture = panel_picture("GateCard", 8.2f, 6.2f, art::rgb(255, 255, 255), art::rgb(120, 170, 255))});
  b.text("Title", card, {.y = 240, .w = 760, .h = 60, .text = "For grown-ups", .font_size = 40, .color = kInk, .bold = true});
  Node prompt = b.text("Prompt", card, {.y = 170, .w = 760, .h = 60, .font_size = 32, .color = kInk});
  Node progress = b.text("Progress", card, {.y = 105, .w = 300, .h = 50, .font_size = 36, .color = kInk});
  gate.Panel = panel->ref();
  gate.Card = card->ref();
  gate.Prompt = prompt->get<eng::Text>()->ref<eng::Text>();
  gate.Progress = progress->get<eng::Text>()->ref<eng::Text>();
  for (int i = 0; i < 10; ++i) {
    const float x = (static_cast<float>(i % 5) - 2) * kKeyGap;
    const float y = i < 5 ? -10 : -10 - kKeyGap;
    Node key = b.button("Key" + std::to_string(i), card, {.x = x, .y = y, .size = kKeySize, .face = button_face(art::rgb(120, 170, 255))});
    b.text("Digit", key, {.y = 2, .w = kKeySize, .h = kKeySize, .font_size = 48, .color = kInk, .bold = true});
    gate.Keys.push_back(key->get<eng::Button>()->ref<eng::Button>());
  }
  Node close = b.button("CloseBtn", card, {.x = 370, .y = 270, .size = 90, .face = button_face(art::rgb(255, 140, 120)),
                                           .icon = art::emoji("✖️", "✖️", 1), .target = &canvas.get(),
                                           .component = std::string(ParentalGate::kTypeName), .op = "CloseClick"});
  gate.CloseBtn = close->get<eng::Button>()->ref<eng::Button>();
  panel.active(false);
  return canvas;
}

}  // namespace

ShellPanels build_shell_panels(Builder& b) {
  ShellPanels p;
  p.gate = &gate_panel(b);
  return p;
}

}  // namespace ts::scene
