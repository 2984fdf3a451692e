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

// What an overlay shows: where the switch goes, in a picture and in words, on its colour.
struct OverlayLook {
  const char* glyph;
  const char* label;
  eng::Color sky;
};

// A progress overlay: its canvas, and the full-screen panel with the bar that the overlay's
// component shows while the next area opens behind it.
template <class Box>
eng::Object& progress_overlay(Builder& b, Node overlay, const OverlayLook& look) {
  Box& box = overlay.add<Box>();
  const std::string kind(Box::kTypeName);
  Node panel = b.image("loadingScene", overlay, {.w = 1200, .h = 800, .color = look.sky});
  b.image("Picture", panel,
          {.y = 150, .w = 260, .h = 260, .picture = art::emoji(look.glyph, look.glyph, 1), .raycast = false});
  b.text("Label", panel,
         {.y = -20, .w = 800, .h = 90, .text = look.label, .font_size = 60, .color = kWhite, .bold = true});
  b.image("BarBack", panel,
          {.y = -150,
           .w = 720,
           .h = 76,
           .picture = panel_picture(kind + "BarBack", 7.2f, 0.76f, art::rgb(255, 255, 255, 220), kWhite),
           .raycast = false});
  Node bar = b.image("Bar", panel,
                     {.y = -150,
                      .w = 680,
                      .h = 44,
                      .picture = panel_picture(kind + "Bar", 6.8f, 0.44f, art::rgb(90, 200, 90), art::rgb(60, 170, 70)),
                      .raycast = false});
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
  Node card = b.image("Card", dialog,
                      {.w = 640,
                       .h = 400,
                       .picture = panel_picture("ExitCard", 6.4f, 4, art::rgb(255, 250, 235), art::rgb(255, 190, 60))});
  b.text("Question", card,
         {.y = 100, .w = 600, .h = 80, .text = "Leave the game?", .font_size = 44, .color = kInk, .bold = true});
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
    Node btn = b.button(c.name, card,
                        {.x = c.x,
                         .y = -50,
                         .size = 140,
                         .face = button_face(c.ring),
                         .icon = art::emoji(c.glyph, c.glyph, 1),
                         .icon_scale = 0.5f,
                         .target = &dialog.get(),
                         .component = std::string(ExitDialog::kTypeName),
                         .op = c.op});
    b.text("Label", btn, {.y = -100, .w = 200, .h = 60, .text = c.label, .font_size = 36, .color = kInk, .bold = true});
  }
  return dialog;
}

eng::Object& gate_panel(Builder& b) {
  Node canvas = b.canvas("ParentalGate", kGateOrder);
  ParentalGate& gate = canvas.add<ParentalGate>();
  Node panel = b.image("GatePanel", canvas, {.w = 1200, .h = 800, .color = art::rgb(20, 30, 60, 190)});
  Node card =
      b.image("Card", panel,
              {.w = 820, .h = 620, .picture = panel_picture("GateCard", 8.2f, 6.2f, kWhite, art::rgb(120, 170, 255))});
  b.text("Title", card,
         {.y = 240, .w = 760, .h = 60, .text = "For grown-ups", .font_size = 40, .color = kInk, .bold = true});
  Node prompt = b.text("Prompt", card, {.y = 170, .w = 760, .h = 60, .font_size = 32, .color = kInk});
  Node progress = b.text("Progress", card, {.y = 105, .w = 300, .h = 50, .font_size = 36, .color = kInk});
  gate.Panel = panel->ref();
  gate.Card = card->ref();
  gate.Prompt = prompt->get<eng::Text>()->ref<eng::Text>();
  gate.Progress = progress->get<eng::Text>()->ref<eng::Text>();
  for (int i = 0; i < 10; ++i) {
    const float x = (static_cast<float>(i % 5) - 2) * kKeyGap;
    const float y = i < 5 ? -10 : -10 - kKeyGap;
    Node key = b.button("Key" + std::to_string(i), card,
                        {.x = x, .y = y, .size = kKeySize, .face = button_face(art::rgb(120, 170, 255))});
    b.text("Digit", key, {.y = 2, .w = kKeySize, .h = kKeySize, .font_size = 48, .color = kInk, .bold = true});
    gate.Keys.push_back(key->get<eng::Button>()->ref<eng::Button>());
  }
  Node close = b.button("CloseBtn", card,
                        {.x = 370,
                         .y = 270,
                         .size = 90,
                         .face = button_face(art::rgb(255, 140, 120)),
                         .icon = art::emoji("✖️", "✖️", 1),
                         .target = &canvas.get(),
                         .component = std::string(ParentalGate::kTypeName),
                         .op = "CloseClick"});
  gate.CloseBtn = close->get<eng::Button>()->ref<eng::Button>();
  panel.active(false);
  return canvas;
}

}  // namespace

ShellPanels build_shell_panels(Builder& b, const MenuScreen& menu, eng::Object& entrance_root) {
  ShellPanels p;
  p.dialog = &exit_dialog(b, menu);
  p.canvas2 = &progress_overlay<ExitBox2>(b, b.canvas("canvas2", kOverlayOrder),
                                          {"👕", "To the wardrobe!", art::rgb(190, 150, 230)});
  p.canvas3 = &progress_overlay<ExitBox3>(b, b.canvas("canvas3", kOverlayOrder),
                                          {"🏖️", "To the beach!", art::rgb(110, 200, 240)});
  // The first entrance's overlay runs once, as the entrance first shows after the loading screen.
  p.canvas1 = &progress_overlay<ExitBox1>(b, b.canvas("canvas1", entrance_root, kOverlayOrder),
                                          {"🏠", "Welcome home!", art::rgb(255, 190, 110)});
  p.canvas1->set_active(true);
  p.gate = &gate_panel(b);
  return p;
}

}  // namespace ts::scene
