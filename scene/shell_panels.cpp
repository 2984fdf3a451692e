// The shell's panels over the screens. The exit dialog waits off screen to the right on a
// canvas that is active on every screen; the progress overlays are full-screen pictures with a
// bar; the parental gate is a shaded backdrop over everything with a card for the grown-up, a
// keypad of ten digits and a wordless close button.
#include "scene/shell_panels.h"

#include <string>

#include "scene/area_kit.h"
#include "scene/art.h"
#include "shell/exit_boxes.h"
#include "shell/exit_dialog.h"
#include "shell/mainmenu.h"
#include "shell/parental_gate.h"

namespace ts::scene {

namespace {

// Canvas orders: the overlays over every screen, the dialog over them, the gate over all.
constexpr int kOverlayOrder = 50;
constexpr int kDialogOrder = 90;
constexpr int kGateOrder = 95;
constexpr eng::Color kInk = art::rgb(40, 60, 110);
constexpr eng::Color kWhite = art::rgb(255, 255, 255);
constexpr float kKeySize = 104;
constexpr float kKeyGap = 128;

// A progress overlay: its canvas, and the full-screen panel with the bar that the overlay's
// component shows while the next area opens behind it.
template <class Box>
eng::Object& progress_overlay(Builder& b, Node overlay) {
  Box& box = overlay.add<Box>();
  Node panel = b.image("loadingScene", overlay, {.w = 1200, .h = 800, .color = art::rgb(255, 200, 120)});
  b.text("Label", panel, {.y = 90, .w = 800, .h = 90, .text = "Off we go!", .font_size = 64, .color = kWhite, .bold = true});
  b.image("BarBack", panel, {.y = -60, .w = 700, .h = 60, .color = art::rgb(255, 255, 255, 200)});
  Node bar = b.image("Bar", panel, {.y = -60, .w = 680, .h = 44, .color = art::rgb(90, 200, 90)});
  eng::Image& fill = *bar->get<eng::Image>();
  fill.fill = eng::Image::Fill::Horizontal;
  fill.fill_amount = 0;
  box.loadingScene = panel->ref();
  box.bar = fill.ref<eng::Image>();
  panel.active(false);
  overlay.active(false);
  return overlay;
}

eng::Object& exit_dialog(Builder& b, const MenuScreen& menu) {
  Node canvas = b.canvas("ExitDialogCanvas", kDialogOrder);
  Node dialog = b.ui("ExitDialog", canvas, ExitDialog::kOut.x, ExitDialog::kOut.y, 1200, 800);
  ExitDialog& d = dialog.add<ExitDialog>();
  d.Btn_Canvas = menu.menu->Canvas_Btn;
  d.PrivacyCanvas = menu.menu->Canvas_Privacy;
  b.image("Shade", dialog, {.w = 1200, .h = 800, .color = art::rgb(20, 40, 80, 150)});
  Node card = b.image("Card", dialog, {.w = 640, .h = 400, .picture = panel_picture("ExitCard", 6.4f, 4, art::rgb(255, 250, 235), art::rgb(255, 190, 60))});
  b.text("Question", card, {.y = 100, .w = 600, .h = 80, .text = "Leave the game?", .font_size = 44, .color = kInk, .bold = true});
  struct Choice {
    const char* name;
    const char* op;
    const char* glyph;
    const char* label;
    float x;
    eng::Color ring;
  };
  for (const Choice& c : {Choice{"BtnYes", "BtnYes", "✔️", "Yes", -150, art::rgb(90, 200, 90)},
                          Choice{"BtnNo", "BtnNo", "✖️", "No", 150, art::rgb(255, 120, 110)}}) {
    Node btn = b.button(c.name, card, {.x = c.x, .y = -50, .size = 140, .face = button_face(c.ring), .icon = art::emoji(c.glyph, c.glyph, 1),
                                       .icon_scale = 0.5f, .target = &dialog.get(), .component = std::string(ExitDialog::kTypeName), .op = c.op});
    b.text("Label", btn, {.y = -100, .w = 200, .h = 60, .text = c.label, .font_size = 36, .color = kInk, .bold = true});
  }
  return dialog;
}

eng::Object& gate_panel(Builder& b) {
  Node canvas = b.canvas("ParentalGate", kGateOrder);
  ParentalGate& gate = canvas.add<ParentalGate>();
  Node panel = b.image("GatePanel", canvas, {.w = 1200, .h = 800, .color = art::rgb(20, 30, 60, 190)});
  Node card = b.image("Card", panel, {.w = 820, .h = 620, .picture = panel_picture("GateCard", 8.2f, 6.2f, kWhite, art::rgb(120, 170, 255))});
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

ShellPanels build_shell_panels(Builder& b, const MenuScreen& menu, eng::Object& entrance_root) {
  ShellPanels p;
  p.dialog = &exit_dialog(b, menu);
  p.canvas2 = &progress_overlay<ExitBox2>(b, b.canvas("canvas2", kOverlayOrder));
  p.canvas3 = &progress_overlay<ExitBox3>(b, b.canvas("canvas3", kOverlayOrder));
  // The first entrance's overlay runs once, as the entrance first shows after the loading screen.
  p.canvas1 = &progress_overlay<ExitBox1>(b, b.canvas("canvas1", entrance_root, kOverlayOrder));
  p.canvas1->set_active(true);
  p.gate = &gate_panel(b);
  return p;
}

}  // namespace ts::scene
