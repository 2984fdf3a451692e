// What is drawn in the world: sprites, skinned sprite-mesh parts and particle effects.
// Draw order: sorting layer, then sorting order, then depth (larger z further away, drawn
// first), then creation order. A rotation of 180 degrees about y shows the mirror image.
#pragma once

#include <string>
#include <vector>

#include "platform/render/picture.h"
#include "platform/scene/component.h"

namespace eng {

// Shared by everything that draws in the world.
class Renderer : public Component {
 public:
  std::string sorting_layer = "Default";
  int sorting_order = 0;
  Color color;
  bool flip_x = false;
};

class SpriteRenderer : public Renderer {
  ENG_COMPONENT(SpriteRenderer)
 public:
  PictureRef sprite;
};

// A character's skinned part: a named mesh (a shape or a picture) with a tint.
class SpriteMesh : public Renderer {
  ENG_COMPONENT(SpriteMesh)
 public:
  PictureRef mesh;
};

// Simple emitters. Particles live in the effect object's local space.
class ParticleSystem : public Renderer {
  ENG_COMPONENT(ParticleSystem)
 public:
  enum class Kind { Bubbles, Sparkles, Sand, Spray, Water };
  Kind kind = Kind::Sparkles;
  bool play_on_awake = true;
  float rate = 12;       // particles per second
  float lifetime = 1.2f; // seconds
  float spread = 0.3f;   // world units around the emitter
  float speed = 1.0f;    // world units per second

  struct Particle {
    float x, y, vx, vy, age, size;
  };

  void play();
  void stop();  // stops emitting; live particles fade out
  bool is_playing() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void on_enable() override;
  void update() override;

 private:
  bool playing_ = false;
  float emit_acc_ = 0;
  std::uint32_t seed_ = 12345;
  std::vector<Particle> particles_;
};

}  // namespace eng
